#include "uiframework/layout/DummyLayout.h"

void CDummyLayout::Arrange()
{
    for (const ILayoutItem* item : Items()) {
        const POINT position = item->GetPosition();
        const SIZE size = item->GetSize();
        Cover(m_extent, position.x + size.cx, position.y + size.cy);
    }
    ReportExtent(m_extent);
}
