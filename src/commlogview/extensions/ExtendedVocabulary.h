#pragma once

#include "uiframework/layout/LayoutVocabulary.h"

// What the layout descriptions of Quellog's controls may name beyond the framework's own: TabbedContainer views,
// the DoubleColumnLayout, and option and IP-address controls.
class CExtendedVocabulary final : public CLayoutVocabulary
{
public:
    static const CExtendedVocabulary& GetInstance();

    std::unique_ptr<IApplicationView> CreateView(const CXmlNode& element,
                                                 const CLayoutDescriptionParser& parser) const override;
    const CLayoutManagerFactory& GetLayoutManagerFactory() const override;
    const CFdtControlFactory& GetControlFactory() const override;
};
