#pragma once

#include "tools/frame/TempFolder.h"

namespace test {

using frame::TempFolder;

} // namespace test
