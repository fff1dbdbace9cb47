#pragma once

#include <windows.h>

// A control as a layout manager sees it: the rectangle that unites its windows, in the view's client coordinates.
class ILayoutItem
{
public:
    static constexpr int kNoGroup = 0;

    virtual ~ILayoutItem() = default;

    virtual SIZE GetSize() const = 0;
    virtual POINT GetPosition() const = 0;
    virtual void MoveTo(int x, int y) = 0;

    // The group type: in one column, neighbours of the same group share a row.
    virtual int GetLayoutData() const = 0;

    // For a layout with two columns. An item starts a new row in column 0 unless it is told otherwise.
    virtual bool GetNewRow() const = 0;
    virtual void SetNewRow(bool newRow) = 0;
    virtual int GetColumn() const = 0;
    virtual void SetColumn(int column) = 0;
};
