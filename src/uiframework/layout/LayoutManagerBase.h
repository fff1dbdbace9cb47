#pragma once

#include "uiframework/layout/ILayoutItem.h"
#include "uiframework/layout/ILayoutManager.h"

#include <vector>

// What all layout managers keep: their items and their view.
class CLayoutManagerBase : public ILayoutManager
{
public:
    void AddItem(ILayoutItem* item) final;
    void SetView(IApplicationViewLayout* view) final { m_view = view; }

protected:
    // The margin at the top and the left, and the space between neighbours.
    static constexpr int kGap = 8;

    const std::vector<ILayoutItem*>& Items() const { return m_items; }
    IApplicationViewLayout* View() const { return m_view; }

    static void Cover(SIZE& extent, LONG right, LONG bottom);
    void ReportExtent(SIZE extent) const;

private:
    std::vector<ILayoutItem*> m_items;
    IApplicationViewLayout* m_view = nullptr;
};
