#include "dtmbaselibrary/frame/StringObject.h"

std::wstring CStringObject::GetValue() const
{
    CAutoLock lock(m_lock);
    return m_value;
}

void CStringObject::SetValue(const std::wstring& value)
{
    CAutoLock lock(m_lock);
    if (value != m_value) {
        m_value = value;
        m_modified = true;
    }
}

void CStringObject::ReadFromXML(const std::wstring& text)
{
    CAutoLock lock(m_lock);
    m_value = text;
    m_modified = false;
}

std::wstring CStringObject::WriteToXML() const
{
    return GetValue();
}

bool CStringObject::IsModified() const
{
    CAutoLock lock(m_lock);
    return m_modified;
}

void CStringObject::ResetModified()
{
    CAutoLock lock(m_lock);
    m_modified = false;
}
