#pragma once

#include "tools/frame/Pump.h"

// A test waits as the frame does.
namespace test {

using frame::kPatience;
using frame::PumpPending;
using frame::PumpUntil;
using frame::RunInOtherApartment;

} // namespace test
