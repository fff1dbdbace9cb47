#pragma once

#include <windows.h>

#include <array>
#include <string>

// The report view of an address list: a centred address column and three more. Without a window it is empty and
// does nothing. Used on the dialog's thread.
class CAddressListView
{
public:
    static constexpr int kColumnCount = 4;
    static constexpr int kAddressColumn = 0;
    using Texts = std::array<std::wstring, kColumnCount>;

    // Makes the list-view class available, so it must be constructed before the dialog is created.
    CAddressListView();

    // Sets the columns up. None is ever fitted narrower than its heading needs plus the spare width.
    void Attach(HWND list, const Texts& headings, int spareWidth);
    void Detach() { m_list = nullptr; }

    HWND Handle() const { return m_list; }
    bool Exists() const { return IsWindow(m_list); }

    void SetHeadings(const Texts& headings);
    // Makes each column as wide as its contents and its heading need.
    void FitColumns();

    // Returns the new row's index.
    int AppendRow(const Texts& texts, LPARAM data = 0);
    void Clear();
    std::wstring GetText(int row, int column) const;
    void SetText(int row, int column, const std::wstring& text);
    void SetData(int row, LPARAM data);

    // -1 when there is none.
    int GetSelectedRow() const;
    // Selects and focuses the row and scrolls it into view.
    void SelectRow(int row);

private:
    HWND m_list = nullptr;
    std::array<int, kColumnCount> m_minimumWidths{};
};
