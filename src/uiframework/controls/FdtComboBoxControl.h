#pragma once

#include "uiframework/controls/ChoiceCollection.h"
#include "uiframework/controls/FdtValueControl.h"

// A drop-down list. Control data selects a choice by its tag, and may bring a new list.
class CFdtComboBoxControl final : public CFdtValueControl
{
public:
    static constexpr wchar_t kType[] = L"FdtComboBoxControl";

    explicit CFdtComboBoxControl(const ControlContext& context) : CFdtValueControl(context, kFieldSize) {}

    std::wstring GetControlType() const override { return kType; }
    // Raises the conversion's error for a flag that is no boolean.
    void ApplyControlData(const CXmlNode& element) override;

    // Refills the list, which leaves nothing selected.
    void SetChoices(const CChoiceCollection& choices);

private:
    void CreateInput(int x) override;
    void DestroyInput() override { m_comboBox.Destroy(); }
    std::vector<HWND> InputWindows() const override { return {m_comboBox.Handle()}; }

    void ApplyChoices(const CXmlNode& element);
    void ApplySelection(const CXmlNode& element);

    win::Result HandleComboBoxMessage(const win::Message& message);
    void OnSelChange();
    void OnDropDown();

    CChoiceCollection m_choices;
    win::ContainedWindow m_comboBox{[this](const win::Message& message) { return HandleComboBoxMessage(message); }};
};
