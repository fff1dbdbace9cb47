#pragma once

#include "uiframework/Resource.h"
#include "uiframework/views/ApplicationViewBase.h"

// The view that a GenericView element of a layout description fills with controls.
class CGenericApplicationView final : public CApplicationViewBase
{
public:
    CGenericApplicationView() : CApplicationViewBase(IDD_GENERIC_VIEW) {}
};
