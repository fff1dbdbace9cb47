#pragma once

#include <windows.h>

// OLE gives a control's extent in hundredths of a millimetre on the screen.
namespace ole {

SIZE ToHimetric(SIZE pixels);
SIZE ToPixels(SIZE himetric);

} // namespace ole
