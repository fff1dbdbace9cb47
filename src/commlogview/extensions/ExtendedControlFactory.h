#pragma once

#include "uiframework/controls/FdtControlFactory.h"

// Adds option and IP-address controls, and gives every control its row and column for a layout with two columns.
class CExtendedControlFactory final : public CFdtControlFactory
{
private:
    Builder FindBuilder(std::wstring_view name) const override;
    void Place(CFdtControlBase& control, const CControlElement& element) const override;
};
