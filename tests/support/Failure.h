#pragma once

#include "dtmbaselibrary/foundation/BaseException.h"

#include <gtest/gtest.h>

namespace test {

// The exception that the work throws. Work that throws none fails the test.
template <class Work>
CBaseException FailureOf(Work&& work)
{
    try {
        work();
    } catch (const CBaseException& failure) {
        return failure;
    }
    ADD_FAILURE() << "nothing was thrown";
    return {};
}

template <class Work>
ErrorCode ErrorOf(Work&& work)
{
    return FailureOf(work).GetErrorCode();
}

} // namespace test
