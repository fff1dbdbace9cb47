#pragma once

#include <string>

// The kind of a notification from the DTM. A DTM may send others; they are passed on like these.
enum class UpdateId : long
{
    DtmInfo = 1,  // a DTMInfo element with the attributes that changed
    LogText = 13, // text for the communication log
};

// Whoever is told of the DTM's notifications inside a control.
class IInternalUpdateUI
{
public:
    virtual ~IInternalUpdateUI() = default;

    virtual void UpdateUI(UpdateId id, const std::wstring& text) = 0;
};
