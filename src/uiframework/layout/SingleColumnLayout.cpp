#include "uiframework/layout/SingleColumnLayout.h"

#include <algorithm>

void CSingleColumnLayout::Arrange()
{
    SIZE extent{kGap, kGap};
    RECT row{}; // what the current row covers so far
    int rowGroup = ILayoutItem::kNoGroup;
    for (ILayoutItem* item : Items()) {
        const int group = item->GetLayoutData();
        if (group == ILayoutItem::kNoGroup || group != rowGroup) {
            const LONG top = row.bottom + kGap;
            row = {0, top, 0, top};
            rowGroup = group;
        }
        const LONG left = row.right + kGap;
        const SIZE size = item->GetSize();
        item->MoveTo(left, row.top);
        row.right = left + size.cx;
        row.bottom = std::max(row.bottom, row.top + size.cy);
        Cover(extent, row.right, row.bottom);
    }
    ReportExtent(extent);
}
