#pragma once

#include "uiframework/controls/FdtTextControl.h"

// A text control that takes packed ASCII only and shows letters as capitals.
class CFdtPackedAsciiControl final : public CFdtTextControl
{
public:
    static constexpr wchar_t kType[] = L"FdtPackedAsciiControl";

    using CFdtTextControl::CFdtTextControl;

    std::wstring GetControlType() const override { return kType; }

private:
    DWORD EditStyle() const override { return CFdtTextControl::EditStyle() | ES_UPPERCASE; }
    win::Result HandleEditMessage(const win::Message& message) override;
};
