#pragma once

#include "uiframework/controls/ICustomControlFactory.h"

#include <string_view>

class CControlElement;
class CFdtControlBase;
struct ControlContext;

// Turns an element of a layout description into a control with its windows. A library with further kinds derives
// from it and names its factory in its CLayoutVocabulary. For the user-interface thread only.
class CFdtControlFactory
{
public:
    // Constructs one kind of control, reads what is special to that kind and creates its windows; null on failure.
    using Builder = std::unique_ptr<CFdtControlBase> (*)(const CControlElement&, const ControlContext&);

    static const CFdtControlFactory& GetInstance();
    virtual ~CFdtControlFactory() = default;

    // Null for a node that describes no control. An attribute that does not convert raises the conversion's error.
    std::unique_ptr<IFdtControl> CreateControl(const CXmlNode& element, IApplicationView& view,
                                               IUIController* controller, ICustomControlFactory* customFactory) const;

protected:
    // Null for an unknown element name.
    virtual Builder FindBuilder(std::wstring_view name) const;
    virtual void Place(CFdtControlBase& control, const CControlElement& element) const;
};
