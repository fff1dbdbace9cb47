#pragma once

#include "platform/window/Splitter.h"

// The splitter between the navigation tree and the active view. What its panes tell it goes on to its parent.
class CFdtSplitterWindow final : public win::Splitter
{
private:
    win::Result HandleMessage(const win::Message& message) override;
};
