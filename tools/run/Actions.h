#pragma once

#include "tools/run/CommandLine.h"

namespace run {

// Registers the product, provides the line, and carries the action out. Throws when that does not succeed.
void Perform(const CommandLine& commandLine);

} // namespace run
