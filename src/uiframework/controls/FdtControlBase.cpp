#include "uiframework/controls/FdtControlBase.h"

#include "dtmbaselibrary/foundation/XmlNode.h"
#include "platform/window/Gdi.h"
#include "uiframework/IUIController.h"
#include "uiframework/ValueConversions.h"
#include "uiframework/views/IApplicationView.h"

#include <algorithm>

namespace {

void ApplyText(const CXmlNode& element, std::wstring_view attribute, HWND window)
{
    if (window != nullptr && element.HasAttribute(attribute))
        win::SetText(window, element.Attribute(attribute));
}

// Unlike UnionRect, it counts a window without width or height too.
RECT Unite(const std::vector<HWND>& windows, RECT (*rectOf)(HWND))
{
    RECT all = windows.empty() ? RECT{} : rectOf(windows.front());
    for (const HWND window : windows) {
        const RECT rect = rectOf(window);
        all = {std::min(all.left, rect.left), std::min(all.top, rect.top), std::max(all.right, rect.right),
               std::max(all.bottom, rect.bottom)};
    }
    return all;
}

} // namespace

bool CFdtControlBase::IsEditable() const
{
    return m_enabled && (Controller() == nullptr || Controller()->IsEditAllowed());
}

void CFdtControlBase::SetStateIcon(HWND window, HICON icon)
{
    if (IsWindow(window))
        win::Send(window, STM_SETICON, icon);
}

RECT CFdtControlBase::GetRect() const
{
    return Unite(ExistingWindows(), win::ScreenRect);
}

void CFdtControlBase::Show(bool visible)
{
    for (const HWND window : ExistingWindows())
        win::Show(window, visible);
}

SIZE CFdtControlBase::GetSize() const
{
    const RECT rect = GetRect();
    return {win::Width(rect), win::Height(rect)};
}

POINT CFdtControlBase::GetPosition() const
{
    const RECT rect = Unite(ExistingWindows(), win::RectInParent);
    return {rect.left, rect.top};
}

void CFdtControlBase::MoveTo(int x, int y)
{
    const POINT from = GetPosition();
    for (const HWND window : ExistingWindows()) {
        const RECT rect = win::RectInParent(window);
        win::MoveTo(window, rect.left - from.x + x, rect.top - from.y + y);
    }
}

std::vector<HWND> CFdtControlBase::ExistingWindows() const
{
    std::vector<HWND> windows = Windows();
    std::erase_if(windows, [](HWND window) { return !IsWindow(window); });
    return windows;
}

HWND CFdtControlBase::ViewWindow() const
{
    return View().GetWindowHandle();
}

void CFdtControlBase::CreateChild(win::Window& window, win::CreateParams params) const
{
    params.parent = ViewWindow();
    if (window.Create(params))
        win::SetFont(window.Handle());
}

int CFdtControlBase::GetTextWidth(const std::wstring& text, HFONT font) const
{
    return win::TextExtent(ViewWindow(), text, font).cx;
}

bool CFdtControlBase::Dispatch(CUIEventBase& event)
{
    const std::weak_ptr<const void> lifetime = m_lifetime;
    if (Controller() != nullptr)
        Controller()->DispatchEvent(event);
    return !lifetime.expired();
}

void CFdtControlBase::ApplyModified(const CXmlNode& element)
{
    m_modified = element.Attribute(L"modified") == L"1";
}

void CFdtControlBase::ApplyAvailable(const CXmlNode& element)
{
    m_available = element.Attribute(L"available") != L"0";
}

void CFdtControlBase::ApplyRefreshing(const CXmlNode& element)
{
    m_refreshing = element.Attribute(L"refreshing") == L"1";
}

void CFdtControlBase::ApplySemanticError(const CXmlNode& element, std::wstring_view attribute)
{
    if (element.HasAttribute(attribute)) {
        SetSemanticError(element.Attribute(attribute));
    } else {
        ClearSemanticError();
    }
}

void CFdtControlBase::ApplyTooltip(const CXmlNode& element, HWND window)
{
    if (window != nullptr && element.HasAttribute(L"tooltip"))
        ShowToolTip(window, element.Attribute(L"tooltip"));
}

void CFdtControlBase::ShowToolTip(HWND window, const std::wstring& text)
{
    if (text.empty()) {
        View().RemoveToolTip(window);
    } else {
        View().SetToolTip(window, text);
    }
}

void CFdtControlBase::ApplyLabel(const CXmlNode& element, HWND window)
{
    ApplyText(element, L"label", window);
}

void CFdtControlBase::ApplyUnit(const CXmlNode& element, HWND window)
{
    ApplyText(element, L"unit", window);
}

void CFdtControlBase::ApplyEnabled(const CXmlNode& element)
{
    m_enabled = TextToBool(element.Attribute(L"enabled", L"1"));
    UpdateReadOnly();
}

void CFdtControlBase::ApplyVisible(const CXmlNode& element)
{
    Show(TextToBool(element.Attribute(L"visible", L"1")));
}
