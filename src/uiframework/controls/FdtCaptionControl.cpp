#include "uiframework/controls/FdtCaptionControl.h"

namespace {

win::UniqueFont CreateBoldFont()
{
    LOGFONTW description{};
    GetObjectW(win::DefaultGuiFont(), sizeof description, &description);
    description.lfWeight = FW_BOLD;
    return win::UniqueFont(CreateFontIndirectW(&description));
}

} // namespace

void CFdtCaptionControl::Create()
{
    CreateOwnWindow(WC_STATICW, kChildStyle | WS_CLIPCHILDREN | SS_ENDELLIPSIS);
    m_font = CreateBoldFont();
    win::SetFont(Handle(), m_font.get());
}

void CFdtCaptionControl::SetLabelText(const std::wstring& text)
{
    CFdtStaticTextControl::SetLabelText(text);
    LayoutSeparator();
}

void CFdtCaptionControl::ApplyControlData(const CXmlNode& element)
{
    CFdtStaticTextControl::ApplyControlData(element);
    LayoutSeparator();
}

void CFdtCaptionControl::MoveTo(int x, int y)
{
    CFdtStaticTextControl::MoveTo(x, y);
    LayoutSeparator();
}

void CFdtCaptionControl::LayoutSeparator()
{
    m_separator.Destroy();
    const std::wstring text = win::GetText(Handle());
    RECT rect = win::ClientRect(Handle());
    rect.left = text.empty() ? 0 : GetTextWidth(text + L' ', m_font.get());
    if (rect.left < rect.right)
        m_separator.Create(Handle(), rect);
}
