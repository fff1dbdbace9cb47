#pragma once

#include <string>

// Something that is stored in the DTM's data set as one text.
class IPersistence
{
public:
    virtual ~IPersistence() = default;

    virtual void ReadFromXML(const std::wstring& text) = 0;
    virtual std::wstring WriteToXML() const = 0;
    // Whether it changed since it was last written or read.
    virtual bool IsModified() const = 0;
    virtual void ResetModified() = 0;
};
