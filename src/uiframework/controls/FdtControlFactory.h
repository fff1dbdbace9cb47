#pragma once

#include "uiframework/controls/ICustomControlFactory.h"

// Turns an element of a layout description into a control with its windows. A library with further kinds derives
// from it and names its factory in its CLayoutVocabulary.
class CFdtControlFactory
{
public:
    static const CFdtControlFactory& GetInstance();
    virtual ~CFdtControlFactory() = default;

    // Null for a node that describes no control. An attribute that does not convert raises the conversion's error.
    virtual std::unique_ptr<IFdtControl> CreateControl(const CXmlNode& element, IApplicationView& view,
                                                       IUIController* controller,
                                                       ICustomControlFactory* customFactory) const;
};
