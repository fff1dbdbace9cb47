/*
 * Converts sizes between pixels and himetric units, reading the screen's resolution for each axis
 * on every call.
 */
#include "platform/ole/Himetric.h"

#include "platform/window/Gdi.h"

namespace ole {
namespace {

constexpr SIZE kHimetricPerInch = {2540, 2540};

SIZE PixelsPerInch()
{
    const win::ClientDC screen(nullptr);
    return {GetDeviceCaps(screen, LOGPIXELSX), GetDeviceCaps(screen, LOGPIXELSY)};
}

// MulDiv rounds to the nearest: at 96 pixels per inch, 100 pixels become 2646 units.
SIZE Scale(SIZE size, SIZE from, SIZE to)
{
    return {MulDiv(size.cx, to.cx, from.cx), MulDiv(size.cy, to.cy, from.cy)};
}

} // namespace

SIZE ToHimetric(SIZE pixels)
{
    return Scale(pixels, PixelsPerInch(), kHimetricPerInch);
}

SIZE ToPixels(SIZE himetric)
{
    return Scale(himetric, kHimetricPerInch, PixelsPerInch());
}

} // namespace ole
