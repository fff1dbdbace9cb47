#pragma once

#include "dtmbaselibrary/foundation/XmlNode.h"
#include "uiframework/Ids.h"

#include <windows.h>

// Reads a control's element of a layout description.
class CControlElement
{
public:
    explicit CControlElement(CXmlNode element) : m_element(std::move(element)) {}

    const CXmlNode& Node() const { return m_element; }

    std::wstring Label() const { return m_element.Attribute(L"label"); }
    std::wstring Unit() const { return m_element.Attribute(L"unit"); }
    std::wstring Tag() const { return m_element.Attribute(L"tag"); }
    std::wstring ImagePath() const { return m_element.Attribute(L"imagePath"); }

    // Only "1" switches these on.
    bool IsEnabled() const { return m_element.Attribute(L"enabled", L"1") == L"1"; }
    bool IsAutoSized() const { return m_element.Attribute(L"autoSize") == L"1"; }
    bool HasIconToolTips() const; // the setting of the whole description

    // A text that is no number counts as 0.
    ControlId Id() const;
    ActionId Action() const;
    UINT ResourceId() const;
    SIZE ImageSize() const;
    POINT Location() const;

    // A text that is no number raises the conversion's error. The first three are -1 when they are absent.
    int ControlWidth() const;
    int ControlHeight() const;
    int StringLength() const;
    int LabelLines() const;
    int GroupType() const;

private:
    unsigned long Lenient(std::wstring_view path, std::wstring_view defaultText = L"0") const;
    int Strict(std::wstring_view path, std::wstring_view defaultText) const;

    CXmlNode m_element;
};
