#pragma once

#include "tools/run/CommandLine.h"

namespace run {

// Provides the line and carries the action out with the registered product. Throws when that does not succeed.
void Perform(const CommandLine& commandLine);

} // namespace run
