#include "uiframework/controls/FdtControlFactory.h"

#include "dtmbaselibrary/foundation/XmlNode.h"
#include "uiframework/controls/IFdtControl.h"

const CFdtControlFactory& CFdtControlFactory::GetInstance()
{
    static const CFdtControlFactory instance;
    return instance;
}

std::unique_ptr<IFdtControl> CFdtControlFactory::CreateControl(const CXmlNode& element, IApplicationView& view,
                                                               IUIController* controller,
                                                               ICustomControlFactory* customFactory) const
{
    if (!element.IsElement()) {
        return nullptr;
    }
    return customFactory != nullptr ? customFactory->CreateControl(element, view, controller) : nullptr;
}
