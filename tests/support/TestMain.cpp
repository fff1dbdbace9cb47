#include "platform/com/Error.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

// The tests run as a frame does: on a thread in a single-threaded apartment with OLE started.
int main(int argc, char** argv)
{
    // What was printed before a crash must not be lost with the buffer.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    testing::InitGoogleMock(&argc, argv);

    com::Check(OleInitialize(nullptr));
    const int status = RUN_ALL_TESTS();
    OleUninitialize();
    return status;
}
