#pragma once

#include "platform/com/Error.h"

namespace com {

// Keeps the calling thread in a COM apartment. Raises a failure to enter it.
class Apartment
{
public:
    explicit Apartment(COINIT model = COINIT_APARTMENTTHREADED) { Check(CoInitializeEx(nullptr, model)); }
    ~Apartment() { CoUninitialize(); }
    Apartment(const Apartment&) = delete;
    Apartment& operator=(const Apartment&) = delete;
};

} // namespace com
