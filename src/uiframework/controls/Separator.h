#pragma once

#include "platform/window/Window.h"

// A window with an etched horizontal line through its middle.
class CSeparator final : public win::Window
{
public:
    bool Create(HWND parent, const RECT& rect);

private:
    win::Result HandleMessage(const win::Message& message) override;
    void Paint(HDC dc) const;
};
