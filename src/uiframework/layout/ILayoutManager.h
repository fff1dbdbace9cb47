#pragma once

class IApplicationViewLayout;
class ILayoutItem;

// Places the controls of one view, in the order in which they were added. It owns neither them nor the view.
class ILayoutManager
{
public:
    virtual ~ILayoutManager() = default;

    // A null item is ignored.
    virtual void AddItem(ILayoutItem* item) = 0;
    // Places the items and tells the view their extent.
    virtual void Arrange() = 0;
    virtual void SetView(IApplicationViewLayout* view) = 0;
};
