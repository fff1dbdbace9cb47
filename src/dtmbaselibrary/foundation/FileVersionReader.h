#pragma once

#include <windows.h>

#include <memory>
#include <string>

// Reads the texts of a file's version resource. The getters give the empty text while nothing is open.
class CFileVersionReader
{
public:
    // The file that is registered as the class's server.
    virtual bool OpenForCLSID(REFCLSID clsid) = 0;
    // Null stands for the executable of the process.
    virtual bool OpenForModule(HMODULE module) = 0;
    virtual bool OpenFile(const std::wstring& path) = 0;

    virtual std::wstring GetFileVersion() const = 0;
    virtual std::wstring GetProductVersion() const = 0;
    virtual std::wstring GetProductName() const = 0;

    virtual ~CFileVersionReader() = default;
};

// Null when memory is short.
std::unique_ptr<CFileVersionReader> CreateFileVersionReader();
