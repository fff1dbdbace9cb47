#pragma once

#include "platform/window/Window.h"

// Makes a dialog's edit window, given with Subclass, take a HART tag: eight characters of packed ASCII.
class CPackedAsciiEdit : public win::Window
{
protected:
    win::Result HandleMessage(const win::Message& message) override;

private:
    win::Result OnChar(WPARAM character) const;
    win::Result OnSetText(const win::Message& message);
    win::Result OnPaste() const;
};
