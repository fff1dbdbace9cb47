/*
 * Teaches the layout parser a tabbed view, a two-column layout and the extended control factory.
 * CreateView and the layout factory each test for their own name and pass any other to the base
 * class. The vocabulary and both factories are constant statics, built on first use and shared by
 * all callers, so they must not come to hold the state of a single control.
 */
#include "commlogview/extensions/ExtendedVocabulary.h"

#include "commlogview/extensions/DoubleColumnLayout.h"
#include "commlogview/extensions/ExtendedControlFactory.h"
#include "commlogview/extensions/GenericTabbedApplicationView.h"
#include "dtmbaselibrary/foundation/XmlNode.h"
#include "uiframework/controls/LabelColumnWidth.h"
#include "uiframework/layout/LayoutDescriptionParser.h"
#include "uiframework/layout/LayoutManagerFactory.h"

namespace {

class CExtendedLayoutManagerFactory final : public CLayoutManagerFactory
{
    std::unique_ptr<ILayoutManager> Construct(std::wstring_view name, bool verticalDivider) const override
    {
        // The comparison is exact, case included.
        if (name != L"DoubleColumnLayout")
            return CLayoutManagerFactory::Construct(name, verticalDivider);
        auto layout = std::make_unique<CDoubleColumnLayout>();
        layout->SetVerticalDivider(verticalDivider);
        return layout;
    }
};

std::unique_ptr<IApplicationView> ParseTabbedContainer(const CXmlNode& element, const CLayoutDescriptionParser& parser)
{
    const CLayoutDescriptionParser::ViewAttributes attributes(element);
    auto view = std::make_unique<CGenericTabbedApplicationView>();
    // The window has to exist before the label width is worked out and the pages are built, since
    // both use its handle.
    view->Create(parser.ParentWindow());
    view->SetViewId(attributes.viewId);
    parser.SetUpView(*view, attributes);

    // In force until the function returns, so one label width covers the controls of all pages.
    const CScopedLabelColumnWidth labelWidth(parser.LabelColumnWidth(element, attributes, view->Handle()));
    // Only direct children count: a GenericView nested deeper does not become a tab.
    for (const CXmlNode& pageElement : element.SelectAll(L"./GenericView")) {
        auto page = std::make_unique<CGenericTabbedPage>();
        parser.BuildGenericView(*page, pageElement, view->Handle());
        // The page is complete before it is handed over. Without a label attribute its tab is
        // called "GenericView".
        view->AddPage(pageElement.Attribute(L"label", L"GenericView"), std::move(page));
    }
    return view;
}

} // namespace

const CExtendedVocabulary& CExtendedVocabulary::GetInstance()
{
    static const CExtendedVocabulary instance;
    return instance;
}

std::unique_ptr<IApplicationView> CExtendedVocabulary::CreateView(const CXmlNode& element,
                                                                  const CLayoutDescriptionParser& parser) const
{
    return element.Name() == L"TabbedContainer" ? ParseTabbedContainer(element, parser)
                                                : CLayoutVocabulary::CreateView(element, parser);
}

const CLayoutManagerFactory& CExtendedVocabulary::GetLayoutManagerFactory() const
{
    static const CExtendedLayoutManagerFactory factory;
    return factory;
}

const CFdtControlFactory& CExtendedVocabulary::GetControlFactory() const
{
    static const CExtendedControlFactory factory;
    return factory;
}
