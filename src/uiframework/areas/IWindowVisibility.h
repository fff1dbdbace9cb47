#pragma once

// An area that the control's layout can leave out.
class IWindowVisibility
{
public:
    virtual ~IWindowVisibility() = default;

    virtual void SetVisible(bool visible) = 0;
    virtual bool IsVisible() const = 0;
};
