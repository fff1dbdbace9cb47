#pragma once

#include <memory>

class CXmlNode;
class IApplicationView;
class IFdtControl;
class IUIController;

// An edit model's own kinds of control. It is asked for every element that the built-in factory does not know.
class ICustomControlFactory
{
public:
    virtual ~ICustomControlFactory() = default;

    // Null for an element that it does not know either.
    virtual std::unique_ptr<IFdtControl> CreateControl(const CXmlNode& element, IApplicationView& view,
                                                       IUIController* controller) = 0;
};
