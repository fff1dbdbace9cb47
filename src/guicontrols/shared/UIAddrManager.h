#pragma once

#include "guicontrols/shared/CustomComboBoxControl.h"
#include "guicontrols/shared/IAddressSettingCallback.h"

#include <vector>

struct IDispatch;
struct IHARTGuiCallback;

// The rows of an address list, each with the address it has and the one the user chose, and the two fields that show
// the current row. The dialog must pass WM_COMMAND to win::ReflectToChild. Used on the dialog's thread.
class CUIAddrManager
{
public:
    // Neither the owner nor the call-back is counted.
    explicit CUIAddrManager(IDispatch* owner) : m_owner(owner) {}
    void SetCallback(IHARTGuiCallback* callback) { m_callback = callback; }

    void Attach(HWND oldAddressEdit, HWND comboBox, HWND icon);
    void FillAddresses();

    void AddRow(const std::wstring& address);
    void Clear();

    // Shows that row in the two fields; -1 empties them.
    void SelectRow(int index);

    // For the combo box: what the user chose for the current row.
    void SetNewAddress(const std::wstring& text);
    void DiscardNewAddress();
    std::wstring GetOldAddressText() const;

    // Has the host look at its Apply and OK buttons again.
    void NotifyChanged() const;

    // False also while the combo box holds no valid address.
    bool HasChanges() const;

    // Applies every row, changed or not. A change that is refused stays pending; true when none is left.
    bool ApplyAll(IAddressSettingCallback& target);

    // A row with a pending change, the current one for preference; -1 when there is none.
    int FindPendingRow() const;

private:
    struct Row
    {
        std::wstring oldAddress;
        std::wstring newAddress;

        bool IsPending() const { return newAddress != oldAddress; }
    };

    Row* FindRow(int index);

    IDispatch* const m_owner;
    IHARTGuiCallback* m_callback = nullptr;
    HWND m_oldAddressEdit = nullptr;
    CCustomComboBoxControl m_comboBox{*this};
    std::vector<Row> m_rows;
    int m_currentRow = -1;
};
