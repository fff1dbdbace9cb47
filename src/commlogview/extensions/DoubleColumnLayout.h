#pragma once

#include "platform/window/WindowFunctions.h"
#include "uiframework/layout/LayoutManagerBase.h"

// Places the controls row by row in two columns, with an etched line between them if asked.
// Every column other than 0 is the right one.
class CDoubleColumnLayout final : public CLayoutManagerBase
{
public:
    void Arrange() override;

    void SetVerticalDivider(bool on) { m_verticalDivider = on; }
    bool GetVerticalDivider() const { return m_verticalDivider; }

private:
    LONG LeftColumnWidth() const;
    void ReplaceDivider(int x, int bottom);

    bool m_verticalDivider = false;
    win::UniqueWindow m_divider;
};
