#pragma once

namespace run {

// Measures the registered product against simulated loops of its own, and prints each figure beside its floor and its
// target. It takes about five minutes, and wants a machine that is otherwise quiet.
void RunBenchmark();

} // namespace run
