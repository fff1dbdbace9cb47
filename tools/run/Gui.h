#pragma once

#include "tools/run/Station.h"

namespace run {

// Shows the frame's window for a started DTM, and the chosen function with something in it. Returns when the user has
// closed that window or, given a file for it, when the picture is taken.
void ShowGui(Station& station, const Gui& gui, const std::wstring& screenshotFile);

} // namespace run
