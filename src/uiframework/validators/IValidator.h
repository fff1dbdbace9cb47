#pragma once

#include <cstdint>
#include <string>
#include <variant>

// What the user typed, or the number that a control's check boxes stand for.
using ValidatorInput = std::variant<std::wstring, std::uint32_t>;

// Tests a control's value before it goes to the edit model.
class IValidator
{
public:
    virtual ~IValidator() = default;

    virtual bool Validate(const ValidatorInput& input) = 0;
    // Why the last value was refused; empty after one that was accepted.
    virtual const std::wstring& GetErrorText() const = 0;
};
