#pragma once

#include <cstdint>
#include <string>

#ifndef EXCEPTION_ADAPTER_API
#define EXCEPTION_ADAPTER_API
#endif

// The base of exceptions that other modules throw into the library. The DTM's DLL exports it, so the
// special members are out of line and the order of the virtual operations is fixed.
class EXCEPTION_ADAPTER_API IBaseExceptionAdapter
{
public:
    IBaseExceptionAdapter();
    IBaseExceptionAdapter(const IBaseExceptionAdapter&);
    IBaseExceptionAdapter& operator=(const IBaseExceptionAdapter&);
    virtual ~IBaseExceptionAdapter();

    virtual std::uint16_t GetErrorCode() const = 0;
    // For the throwing module's own use; the library never calls it.
    virtual std::wstring GetErrorText() const = 0;
    virtual std::wstring GetLocation() const = 0;
    virtual std::wstring GetDescription() const = 0;
};
