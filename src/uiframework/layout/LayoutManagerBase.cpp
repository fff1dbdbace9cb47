#include "uiframework/layout/LayoutManagerBase.h"

#include "uiframework/views/IApplicationViewLayout.h"

#include <algorithm>

void CLayoutManagerBase::AddItem(ILayoutItem* item)
{
    if (item != nullptr)
        m_items.push_back(item);
}

void CLayoutManagerBase::Cover(SIZE& extent, LONG right, LONG bottom)
{
    extent = {std::max(extent.cx, right), std::max(extent.cy, bottom)};
}

void CLayoutManagerBase::ReportExtent(SIZE extent) const
{
    if (m_view != nullptr)
        m_view->SetScrollSize(extent.cx, extent.cy);
}
