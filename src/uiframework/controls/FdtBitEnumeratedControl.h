#pragma once

#include "uiframework/controls/BitEnumerator.h"
#include "uiframework/controls/CheckButton.h"
#include "uiframework/controls/FdtValidatedControl.h"

#include <list>

// A 32-bit value as a column of check boxes, one for each named mask. Bits without a box are kept.
class CFdtBitEnumeratedControl final : public CFdtValidatedControl
{
public:
    static constexpr wchar_t kType[] = L"FdtBitEnumeratedControl";

    explicit CFdtBitEnumeratedControl(const ControlContext& context) : CFdtValidatedControl(context, {0, kBoxHeight}) {}

    std::wstring GetControlType() const override { return kType; }
    void Destroy() override {} // the windows end with the control
    // Raises the conversion's error for a flag that is no boolean.
    void ApplyControlData(const CXmlNode& element) override;

    // Takes effect in Create.
    void SetBitEnumerators(const CBitEnumeratorList& bits) { m_bits.Assign(bits); }

    void EnableBoxes(bool enable) { EnableInput(enable); }
    // Checks the boxes whose masks are wholly set.
    void UpdateChecks();
    // The control may be gone on return.
    void OnBitToggled(std::uint32_t mask, bool checked);

private:
    struct CBitEnumeratedCheckBox
    {
        CBitEnumeratedCheckBox(CFdtBitEnumeratedControl& owner, std::uint32_t bits);

        std::uint32_t mask;
        CCheckButton button;
    };

    void CreateInput(int x) override;
    void DestroyInput() override { m_boxes.clear(); }
    std::vector<HWND> InputWindows() const override;
    ValidatorInput CurrentValue() const override { return m_value; }

    int WidestLabel() const;
    void ApplyValue(const CXmlNode& element);

    std::uint32_t m_value = 0;
    CBitEnumeratorList m_bits;
    std::list<CBitEnumeratedCheckBox> m_boxes;
};
