#include "uicomponents/SettingField.h"

#include "platform/window/WindowFunctions.h"

namespace {

bool BeginsWith(const std::wstring& text, const std::wstring& prefix)
{
    const int length = static_cast<int>(prefix.size());
    return text.size() >= prefix.size() &&
           CompareStringOrdinal(text.c_str(), length, prefix.c_str(), length, TRUE) == CSTR_EQUAL;
}

} // namespace

void CSettingField::Attach(HWND dialog, HICON markerIcon)
{
    m_comboBox = GetDlgItem(dialog, m_description.comboBoxId);
    m_marker = GetDlgItem(dialog, m_description.markerId);
    m_markerIcon = markerIcon;
}

void CSettingField::Detach()
{
    m_comboBox = m_marker = nullptr;
    m_values.clear();
}

void CSettingField::SetItems(const std::vector<Item>& items)
{
    win::Send(m_comboBox, CB_RESETCONTENT);
    m_values.clear();
    for (const Item& item : items)
        Append(item);
}

void CSettingField::SelectStored(const std::wstring& value)
{
    int index = FindByPrefix(value);
    if (index == CB_ERR && !value.empty() && m_description.unknownValue == UnknownValue::Add)
        index = Append({value, value});
    if (index == CB_ERR)
        index = m_description.defaultItem == DefaultItem::First ? 0 : static_cast<int>(m_values.size()) - 1;
    Select(index);
}

bool CSettingField::HasSelection() const
{
    return !SelectedValue().empty();
}

std::wstring CSettingField::SelectedValue() const
{
    const LRESULT index = win::Send(m_comboBox, CB_GETCURSEL);
    return index >= 0 && index < std::ssize(m_values) ? m_values[index] : std::wstring();
}

std::wstring CSettingField::Value() const
{
    return IsEditable() ? win::GetText(m_comboBox) : SelectedValue();
}

void CSettingField::KeepTypedValue()
{
    if (const std::wstring value = Value(); !value.empty() && FindByPrefix(value) == CB_ERR)
        Select(Append({value, value}));
}

void CSettingField::TakeSnapshot()
{
    m_snapshot = Value();
    Track(m_snapshot);
}

void CSettingField::Track(const std::wstring& value)
{
    m_modified = value != m_snapshot;
    win::Send(m_marker, STM_SETICON, m_modified ? m_markerIcon : nullptr);
}

bool CSettingField::IsEditable() const
{
    return (win::GetStyle(m_comboBox) & CBS_DROPDOWNLIST) != CBS_DROPDOWNLIST;
}

int CSettingField::Append(const Item& item)
{
    win::Send(m_comboBox, CB_ADDSTRING, 0, item.text.c_str());
    m_values.push_back(item.value);
    return static_cast<int>(m_values.size()) - 1;
}

int CSettingField::FindByPrefix(const std::wstring& prefix) const
{
    for (int index = 0; !prefix.empty() && index < std::ssize(m_values); ++index) {
        if (BeginsWith(m_values[index], prefix))
            return index;
    }
    return CB_ERR;
}

void CSettingField::Select(int index)
{
    win::Send(m_comboBox, CB_SETCURSEL, index);
    win::Send(m_comboBox, CB_SETEDITSEL, 0, MAKELPARAM(-1, 0));
}
