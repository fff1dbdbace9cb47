#pragma once

#include "commlogview/extensions/Resource.h"
#include "commlogview/extensions/TabbedApplicationViewBase.h"
#include "uiframework/views/ApplicationViewBase.h"

// The view of a TabbedContainer element.
class CGenericTabbedApplicationView final : public CTabbedApplicationViewBase
{};

// The page of a GenericView element inside a TabbedContainer.
class CGenericTabbedPage final : public CApplicationViewBase
{
public:
    CGenericTabbedPage() : CApplicationViewBase(IDD_TABBED_PAGE) {}
};
