/*
 * Places controls in two columns, walking the items in order with a running height for each
 * column. The widest left control decides where the right column and the divider stand, so it is
 * measured before anything moves. The extent gathered on the way gives the divider its lower end
 * and is reported last.
 */
#include "commlogview/extensions/DoubleColumnLayout.h"

#include "uiframework/views/IApplicationViewLayout.h"

#include <commctrl.h>

#include <algorithm>

namespace {

constexpr int kLeftColumn = 0;

// Both are added to the width of the left column.
constexpr int kDividerOffset = 24;
constexpr int kRightColumnOffset = 40;

} // namespace

void CDoubleColumnLayout::Arrange()
{
    // With a widest left control of 100, the right column starts at 140 and the divider stands at
    // 124.
    const LONG leftWidth = LeftColumnWidth();
    const LONG rightX = leftWidth + kRightColumnOffset;
    LONG leftY = kGap;
    LONG rightY = kGap;
    SIZE extent{kGap, kGap};
    for (ILayoutItem* item : Items()) {
        // A new row starts both columns below the taller one.
        if (item->GetNewRow())
            leftY = rightY = std::max(leftY, rightY);
        const bool isLeft = item->GetColumn() == kLeftColumn;
        const SIZE size = item->GetSize();
        LONG& y = isLeft ? leftY : rightY;
        item->MoveTo(isLeft ? kGap : rightX, y);
        y += size.cy + kGap;
        // Room for the right column is kept even when nothing stands in it.
        Cover(extent, rightX + size.cx, y);
    }
    ReplaceDivider(leftWidth + kDividerOffset, extent.cy);
    ReportExtent(extent);
}

LONG CDoubleColumnLayout::LeftColumnWidth() const
{
    LONG widest = 0;
    for (const ILayoutItem* item : Items()) {
        if (item->GetColumn() == kLeftColumn)
            widest = std::max(widest, item->GetSize().cx);
    }
    return widest;
}

void CDoubleColumnLayout::ReplaceDivider(int x, int bottom)
{
    // The old line goes first, even when no new one follows, so repeated calls leave one at most.
    m_divider.reset();
    if (m_verticalDivider && View() != nullptr) {
        m_divider.reset(win::CreatePlainWindow({
            .className = WC_STATICW,
            .parent = View()->GetWindowHandle(),
            .style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SS_ETCHEDVERT,
            .rect = {x, kGap, x + 1, bottom},
        }));
    }
}
