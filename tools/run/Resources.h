#pragma once

#include <chrono>

namespace run {

// What this process holds at one moment.
struct Resources
{
    static Resources Now();

    long handles;
    long gdiObjects;
    long threads;
    long long privateBytes;
};

// Of all its threads so far, in user and kernel mode.
std::chrono::duration<double> ProcessorTime();

} // namespace run
