#pragma once

#include "dtmbaselibrary/foundation/CriticalSection.h"
#include "dtmbaselibrary/frame/IPersistence.h"

// A part of the data set that is one text. Any thread may call it.
class CStringObject : public IPersistence
{
public:
    std::wstring GetValue() const;
    // Setting the text that it already holds does not count as a change.
    void SetValue(const std::wstring& value);

    void ReadFromXML(const std::wstring& text) override;
    std::wstring WriteToXML() const override;
    bool IsModified() const override;
    void ResetModified() override;

private:
    Threading::CCriticalSection m_lock;
    std::wstring m_value;
    bool m_modified = true; // a new part has never been written
};
