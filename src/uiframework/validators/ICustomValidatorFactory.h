#pragma once

#include <memory>

class CXmlNode;
class ITextResource;
class IValidator;

// An edit model's own kinds of validator. It is asked for every type that the built-in factory does not know.
class ICustomValidatorFactory
{
public:
    virtual ~ICustomValidatorFactory() = default;

    // The element is the one that holds the Validator element. Null for a type that it does not know either.
    virtual std::unique_ptr<IValidator> CreateValidator(const CXmlNode& element, ITextResource* texts) = 0;
};
