/*
 * Wraps a list view window whose rows carry a text per column and one LPARAM of the caller's.
 * Attach must come first: it stores the window, creates the columns and records the least width of
 * each, which FitColumns relies on later. Rows are addressed by their index, and the texts live in
 * the window, not in this class.
 */
#include "guicontrols/shared/AddressListView.h"

#include "platform/window/WindowFunctions.h"

#include <commctrl.h>

#include <algorithm>

namespace {

// The measured text width has no padding, and a column of just that width would cut its heading.
constexpr int kHeadingMargin = 15;

// The result points into the text and does not copy it, so the string must outlive the message.
// The cast is needed because the structure also serves for reading; here the list just reads.
LVCOLUMNW ColumnWithText(const std::wstring& text)
{
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT;
    column.pszText = const_cast<wchar_t*>(text.c_str());
    return column;
}

LVITEMW ItemWithData(int row, LPARAM data)
{
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    item.lParam = data;
    return item;
}

} // namespace

// Registers the list view's window class, which has to happen before a dialog that contains one is
// created.
CAddressListView::CAddressListView()
{
    win::UseCommonControls(ICC_LISTVIEW_CLASSES);
}

void CAddressListView::Attach(HWND list, const Texts& headings, int spareWidth)
{
    m_list = list;
    // A mask of 0 replaces all extended styles, so these two are the ones that remain.
    win::Send(m_list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    for (int index = 0; index < kColumnCount; ++index) {
        LVCOLUMNW column = ColumnWithText(headings[index]);
        column.mask |= LVCF_WIDTH;
        column.cx = static_cast<int>(win::Send(m_list, LVM_GETSTRINGWIDTHW, 0, column.pszText)) + kHeadingMargin;
        win::Send(m_list, LVM_INSERTCOLUMNW, index, &column);
        // A heading 50 pixels wide with a spareWidth of 20 gives a column of 65 and a minimum of
        // 85.
        m_minimumWidths[index] = column.cx + spareWidth;
    }

    // The first column takes an alignment only once it exists.
    LVCOLUMNW centred{};
    centred.mask = LVCF_FMT;
    centred.fmt = LVCFMT_CENTER;
    win::Send(m_list, LVM_SETCOLUMNW, kAddressColumn, &centred);
    FitColumns();
}

// Changes the texts alone. Longer headings need a call to FitColumns afterwards.
void CAddressListView::SetHeadings(const Texts& headings)
{
    for (int index = 0; index < kColumnCount; ++index) {
        const LVCOLUMNW column = ColumnWithText(headings[index]);
        win::Send(m_list, LVM_SETCOLUMNW, index, &column);
    }
}

void CAddressListView::FitColumns()
{
    win::Send(m_list, WM_SETREDRAW, FALSE);
    for (int column = 0; column < kColumnCount; ++column) {
        int width = m_minimumWidths[column];
        // Tries the widest cell, then the heading, and keeps the largest: a minimum of 85 with
        // results of 120 and 70 gives 120. For the last column the heading variant fills the
        // remaining width of the list.
        for (const int fitting : {LVSCW_AUTOSIZE, LVSCW_AUTOSIZE_USEHEADER}) {
            win::Send(m_list, LVM_SETCOLUMNWIDTH, column, fitting);
            width = std::max(width, static_cast<int>(win::Send(m_list, LVM_GETCOLUMNWIDTH, column)));
        }
        win::Send(m_list, LVM_SETCOLUMNWIDTH, column, width);
    }
    win::Send(m_list, WM_SETREDRAW, TRUE);
    // Nothing was drawn while redrawing was off, so the list has to be repainted as a whole.
    win::RepaintAll(m_list);
}

int CAddressListView::AppendRow(const Texts& texts, LPARAM data)
{
    // The present count is the index after the last row: with three rows, 0 to 2, the new one is
    // 3. It is inserted with its data, and the texts follow.
    const LVITEMW item = ItemWithData(static_cast<int>(win::Send(m_list, LVM_GETITEMCOUNT)), data);
    win::Send(m_list, LVM_INSERTITEMW, 0, &item);
    for (int column = 0; column < kColumnCount; ++column)
        SetText(item.iItem, column, texts[column]);
    return item.iItem;
}

void CAddressListView::Clear()
{
    win::Send(m_list, LVM_DELETEALLITEMS);
}

std::wstring CAddressListView::GetText(int row, int column) const
{
    // The list does not tell a text's length, only how much of it fitted.
    constexpr std::size_t kFirstSize = 64;
    for (std::wstring text(kFirstSize, L'\0');; text.resize(text.size() * 2)) {
        LVITEMW item{};
        item.iSubItem = column;
        item.pszText = text.data();
        item.cchTextMax = static_cast<int>(text.size());
        const LRESULT length = win::Send(m_list, LVM_GETITEMTEXTW, row, &item);
        // A result that fills the buffer may have been cut. With 64 characters, 62 are certainly
        // complete, while 63 lead to another try with 128.
        if (length < item.cchTextMax - 1)
            return text.substr(0, length);
    }
}

void CAddressListView::SetText(int row, int column, const std::wstring& text)
{
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = const_cast<wchar_t*>(text.c_str());
    win::Send(m_list, LVM_SETITEMTEXTW, row, &item);
}

void CAddressListView::SetData(int row, LPARAM data)
{
    const LVITEMW item = ItemWithData(row, data);
    win::Send(m_list, LVM_SETITEMW, 0, &item);
}

// Gives the first selected row, or -1 if none is selected or there is no window.
int CAddressListView::GetSelectedRow() const
{
    return Exists() ? static_cast<int>(win::Send(m_list, LVM_GETNEXTITEM, -1, LVNI_SELECTED)) : -1;
}

void CAddressListView::SelectRow(int row)
{
    LVITEMW item{};
    // The mask limits the change to these two bits of this row. Where the list allows several
    // selections, other rows stay selected.
    item.state = item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    win::Send(m_list, LVM_SETITEMSTATE, row, &item);
    win::Send(m_list, LVM_ENSUREVISIBLE, row, FALSE);
}
