#include "uiframework/controls/FdtBitEnumeratedControl.h"

#include "dtmbaselibrary/foundation/XmlNode.h"
#include "uiframework/UIEventsImpl.h"
#include "uiframework/ValueConversions.h"

#include <commctrl.h>

#include <algorithm>

namespace {

// Between the square of a check box and its text, with room for the focus rectangle.
constexpr int kBoxTextMargin = 8;

} // namespace

CFdtBitEnumeratedControl::CBitEnumeratedCheckBox::CBitEnumeratedCheckBox(CFdtBitEnumeratedControl& owner,
                                                                         std::uint32_t bits)
    : mask(bits), button([&owner, bits](bool checked) { owner.OnBitToggled(bits, checked); })
{}

void CFdtBitEnumeratedControl::CreateInput(int x)
{
    DestroyInput();
    SetControlWidth(GetSystemMetrics(SM_CXMENUCHECK) + kBoxTextMargin + WidestLabel());
    int y = 0;
    for (const CBitEnumerator& bit : m_bits) {
        CCheckButton& button = m_boxes.emplace_back(*this, bit.GetValue()).button;
        CreateChild(button, {
                                .className = WC_BUTTONW,
                                .style = kChildStyle | WS_TABSTOP | BS_AUTOCHECKBOX,
                                .rect = ControlRect(x, y),
                                .text = bit.GetLabel().c_str(),
                            });
        ShowToolTip(button.Handle(), bit.GetToolTip());
        y += kBoxPitch;
    }
}

int CFdtBitEnumeratedControl::WidestLabel() const
{
    int widest = 0;
    for (const CBitEnumerator& bit : m_bits)
        widest = std::max(widest, GetTextWidth(bit.GetLabel(), win::DefaultGuiFont()));
    return widest;
}

std::vector<HWND> CFdtBitEnumeratedControl::InputWindows() const
{
    std::vector<HWND> windows;
    for (const CBitEnumeratedCheckBox& box : m_boxes)
        windows.push_back(box.button.Handle());
    return windows;
}

void CFdtBitEnumeratedControl::UpdateChecks()
{
    for (CBitEnumeratedCheckBox& box : m_boxes)
        box.button.SetChecked((m_value & box.mask) == box.mask);
}

void CFdtBitEnumeratedControl::OnBitToggled(std::uint32_t mask, bool checked)
{
    const std::uint32_t value = checked ? m_value | mask : m_value & ~mask;
    if (std::exchange(m_value, value) != value && CanRaiseEvents()) {
        CBitEnumSetEventImpl event(GetViewId(), GetControlId(), GetTag(), value, Validate());
        Raise(event);
    } else {
        UpdateState();
    }
}

void CFdtBitEnumeratedControl::ApplyControlData(const CXmlNode& element)
{
    const CBlockEvents blocked = BlockEvents();
    ApplyValidator(element);
    ApplyTooltip(element, LabelWindow());
    ApplyLabel(element, LabelWindow());
    ApplyRefreshing(element);
    ApplyAvailable(element);
    ApplyValue(element);
    ApplySemanticError(element, L"inconsistentFlag");
    ApplyEnabled(element);
    ApplyModified(element);
    UpdateState();
}

// A value that is absent or no number changes nothing.
void CFdtBitEnumeratedControl::ApplyValue(const CXmlNode& element)
{
    ApplyUntilFailure([&] {
        m_value = IsAvailable() ? TextToULong(element.Attribute(L"value")) : 0;
        UpdateChecks();
    });
}
