#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The combo box of one setting, with the marker that shows a change since the last snapshot. An item's value is what
// the DTM stores; its text may be a translation. Used on the dialog's thread.
class CSettingField
{
public:
    struct Item
    {
        std::wstring value;
        std::wstring text;
    };

    enum class DefaultItem
    {
        First,
        Last,
    };

    // What becomes of a stored value that no item has.
    enum class UnknownValue
    {
        Add,
        Ignore,
    };

    struct Description
    {
        const wchar_t* settingId;
        int comboBoxId;
        int markerId;
        DefaultItem defaultItem = DefaultItem::First;
        UnknownValue unknownValue = UnknownValue::Add;
    };

    explicit CSettingField(const Description& description) : m_description(description) {}

    void Attach(HWND dialog, HICON markerIcon);
    void Detach();

    const wchar_t* SettingId() const { return m_description.settingId; }
    int ComboBoxId() const { return m_description.comboBoxId; }
    HWND ComboBox() const { return m_comboBox; }

    void SetItems(const std::vector<Item>& items);

    // Selects the first item whose value begins with the stored one, whatever the case, or else the default item.
    void SelectStored(const std::wstring& value);

    bool HasSelection() const;
    // Empty without a selection. An edit field has not caught up with it yet during CBN_SELCHANGE.
    std::wstring SelectedValue() const;
    // What the box shows: the typed text, or the value of the selected item.
    std::wstring Value() const;
    // Makes a typed value an item, so that it can be chosen again.
    void KeepTypedValue();

    void TakeSnapshot();
    // Compares the value with the snapshot and shows or removes the marker.
    void Track(const std::wstring& value);
    bool IsModified() const { return m_modified; }

private:
    bool IsEditable() const;
    int Append(const Item& item);
    int FindByPrefix(const std::wstring& prefix) const;
    void Select(int index);

    Description m_description;
    HWND m_comboBox = nullptr;
    HWND m_marker = nullptr;
    HICON m_markerIcon = nullptr;
    std::vector<std::wstring> m_values;
    std::wstring m_snapshot;
    bool m_modified = false;
};
