#include "uiframework/layout/LayoutVocabulary.h"

#include "dtmbaselibrary/foundation/XmlNode.h"
#include "uiframework/controls/FdtControlFactory.h"
#include "uiframework/layout/LayoutDescriptionParser.h"
#include "uiframework/layout/LayoutManagerFactory.h"
#include "uiframework/views/IApplicationView.h"

const CLayoutVocabulary& CLayoutVocabulary::GetInstance()
{
    static const CLayoutVocabulary instance;
    return instance;
}

std::unique_ptr<IApplicationView> CLayoutVocabulary::CreateView(const CXmlNode& element,
                                                                const CLayoutDescriptionParser& parser) const
{
    return element.Name() == L"GenericView" ? parser.ParseGenericView(element, parser.ParentWindow()) : nullptr;
}

const CLayoutManagerFactory& CLayoutVocabulary::GetLayoutManagerFactory() const
{
    return CLayoutManagerFactory::GetInstance();
}

const CFdtControlFactory& CLayoutVocabulary::GetControlFactory() const
{
    return CFdtControlFactory::GetInstance();
}
