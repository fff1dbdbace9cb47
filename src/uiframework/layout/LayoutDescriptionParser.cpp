#include "uiframework/layout/LayoutDescriptionParser.h"

#include "uiframework/areas/NavigationArea.h"
#include "uiframework/controls/FdtControlFactory.h"
#include "uiframework/controls/IFdtControl.h"
#include "uiframework/controls/LabelColumnWidth.h"
#include "uiframework/IUIController.h"
#include "uiframework/layout/LayoutManagerFactory.h"
#include "uiframework/layout/LayoutVocabulary.h"
#include "uiframework/ValueConversions.h"
#include "uiframework/views/GenericApplicationView.h"
#include "uiframework/XmlFunctions.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Only a whole number that is 0 switches it off.
bool HasVerticalDivider(const CXmlNode& element)
{
    const std::wstring text = element.Attribute(L"verticalDivider", L"0");
    try {
        return TextToLong(text) != 0;
    } catch (const std::exception&) {
        return true;
    }
}

} // namespace

CLayoutDescriptionParser::ViewAttributes::ViewAttributes(const CXmlNode& element)
    : viewId(static_cast<ViewId>(LeadingNumber(element.Attribute(L"viewId")))),
      autoSizeLabels(TextToBool(element.Attribute(L"autoSizeLables"))),
      helpContextId(LeadingNumber(element.Attribute(L"helpContextId")))
{}

CLayoutDescriptionParser::CLayoutDescriptionParser(const CLayoutVocabulary& vocabulary, IUIController& controller,
                                                   CNavigationArea& navigationArea, HWND parent, ITextResource* texts)
    : m_vocabulary(vocabulary), m_controller(controller), m_navigationArea(navigationArea), m_parent(parent),
      m_texts(texts)
{}

void CLayoutDescriptionParser::Parse(const std::wstring& text) const
{
    const CXmlDocument document = LoadXmlDocumentFromString(text);
    if (!document)
        return;
    const TreeItemInfo* selected = m_navigationArea.GetItemInfo(m_navigationArea.GetSelectedItem());
    const bool hadSelection = selected != nullptr;
    const ViewId selectedView = hadSelection ? selected->viewId : kNoView;

    const bool hasEntries = ParseNavigationArea(document);
    ParseApplicationArea(document);

    const HTREEITEM item =
        hadSelection ? m_navigationArea.FindItemByViewId(selectedView) : m_navigationArea.GetRootItem();
    if (hasEntries && item != nullptr) {
        m_navigationArea.SelectItem(item);
        if (!m_controller.IsNavigationHidden())
            SetFocus(m_navigationArea.Handle());
    }
}

bool CLayoutDescriptionParser::ParseNavigationArea(const CXmlNode& document) const
{
    const std::vector<CXmlNode> entries = document.SelectAll(L"//NavigationArea/Entry");
    if (!entries.empty())
        m_navigationArea.DeleteAllItems();
    for (const CXmlNode& entry : entries)
        ParseEntry(TVI_ROOT, entry);
    if (GetXPathValue(document, L"//NavigationArea/@hide") == L"1")
        m_controller.HideNavigation(true);
    return !entries.empty();
}

void CLayoutDescriptionParser::ParseEntry(HTREEITEM parent, const CXmlNode& element) const
{
    const auto viewId = static_cast<ViewId>(LeadingNumber(element.Attribute(L"assignedApplicationViewId")));
    TreeItemInfo* info = m_navigationArea.AddItem(viewId, element.Attribute(L"label"), parent);
    if (info == nullptr)
        return;
    info->tag = element.Attribute(L"tag");
    for (const CXmlNode& child : element.SelectAll(L"./Entry"))
        ParseEntry(info->item, child);
}

void CLayoutDescriptionParser::ParseApplicationArea(const CXmlNode& document) const
{
    const CXmlNode area = document.SelectOne(L"//ApplicationArea");
    if (!area)
        return;
    for (const CXmlNode& element : area.ChildElements()) {
        if (std::unique_ptr<IApplicationView> view = m_vocabulary.CreateView(element, *this)) {
            const ViewId viewId = view->GetViewId();
            m_controller.RemoveView(viewId);
            m_controller.AddView(viewId, std::move(view));
        }
    }
}

std::unique_ptr<IApplicationView> CLayoutDescriptionParser::ParseGenericView(const CXmlNode& element, HWND parent) const
{
    auto view = std::make_unique<CGenericApplicationView>();
    BuildGenericView(*view, element, parent);
    return view;
}

void CLayoutDescriptionParser::BuildGenericView(CApplicationViewBase& view, const CXmlNode& element, HWND parent) const
{
    const ViewAttributes attributes(element);
    view.Create(parent);
    view.SetViewId(attributes.viewId);
    view.SetTextProvider(m_texts);
    SetUpView(view, attributes);
    view.SetLayoutManager(m_vocabulary.GetLayoutManagerFactory().CreateLayoutManager(
        element.Attribute(L"layoutManager", CLayoutManagerFactory::kDefaultName), &view, HasVerticalDivider(element)));

    const CScopedLabelColumnWidth labelWidth(LabelColumnWidth(element, attributes, view.Handle()));
    for (const CXmlNode& child : element.Children()) {
        view.AddControl(m_vocabulary.GetControlFactory().CreateControl(child, view, &m_controller,
                                                                       m_controller.GetCustomControlFactory()));
    }
    if (ILayoutManager* layoutManager = view.GetLayoutManager())
        layoutManager->Arrange();
}

void CLayoutDescriptionParser::SetUpView(IApplicationView& view, const ViewAttributes& attributes) const
{
    view.SetEventCallback(&m_controller);
    SetWindowContextHelpId(view.GetWindowHandle(), attributes.helpContextId);
    win::SetFont(view.GetWindowHandle());
}

int CLayoutDescriptionParser::LabelColumnWidth(const CXmlNode& element, const ViewAttributes& attributes,
                                               HWND viewWindow)
{
    return attributes.autoSizeLabels ? MeasureWidestLabel(element, viewWindow) : GetLabelColumnWidth();
}

int CLayoutDescriptionParser::MeasureWidestLabel(const CXmlNode& element, HWND viewWindow)
{
    LONG widest = 0;
    for (const std::wstring& label : element.SelectValues(L"./*/@label"))
        widest = std::max(widest, win::TextExtent(viewWindow, label).cx);
    return widest;
}
