#include "guicontrols/shared/UIAddrManager.h"

#include "guicontrols/shared/ShortAddress.h"
#include "interfaces/Quelwidget.h"

void CUIAddrManager::Attach(HWND oldAddressEdit, HWND comboBox, HWND icon)
{
    m_oldAddressEdit = oldAddressEdit;
    m_comboBox.Attach(comboBox, icon);
}

void CUIAddrManager::FillAddresses()
{
    for (int address = 0; m_comboBox.Exists() && address <= kHighestShortAddress; ++address)
        m_comboBox.AddAddress(address);
}

void CUIAddrManager::AddRow(const std::wstring& address)
{
    m_rows.push_back({address, address});
}

void CUIAddrManager::Clear()
{
    m_rows.clear();
    // What the fields still show must not be taken for a choice in the row that gets this index next.
    m_currentRow = -1;
}

void CUIAddrManager::SelectRow(int index)
{
    m_currentRow = index;
    const Row* found = FindRow(index);
    const Row row = found != nullptr ? *found : Row{};
    win::SetText(m_oldAddressEdit, row.oldAddress);
    m_comboBox.SetText(row.newAddress);
}

void CUIAddrManager::SetNewAddress(const std::wstring& text)
{
    if (Row* row = FindRow(m_currentRow))
        row->newAddress = text;
}

void CUIAddrManager::DiscardNewAddress()
{
    if (Row* row = FindRow(m_currentRow))
        row->newAddress = row->oldAddress;
}

std::wstring CUIAddrManager::GetOldAddressText() const
{
    return win::GetText(m_oldAddressEdit);
}

void CUIAddrManager::NotifyChanged() const
{
    if (m_callback != nullptr)
        m_callback->OnUIDataChanged(m_owner);
}

bool CUIAddrManager::HasChanges() const
{
    return m_comboBox.IsValid() && FindPendingRow() >= 0;
}

bool CUIAddrManager::ApplyAll(IAddressSettingCallback& target)
{
    // By index and from a copy, since the list may be refilled during a call into the DTM.
    for (int index = 0; FindRow(index) != nullptr; ++index) {
        const Row wanted = m_rows[index];
        const auto oldAddress = ToAddress(wanted.oldAddress);
        const auto newAddress = ToAddress(wanted.newAddress);
        if (!oldAddress || !newAddress || !target.ApplyAddress(*oldAddress, *newAddress, index))
            continue;
        if (Row* row = FindRow(index); row != nullptr && row->newAddress == wanted.newAddress)
            row->oldAddress = wanted.newAddress;
    }
    return FindPendingRow() < 0;
}

CUIAddrManager::Row* CUIAddrManager::FindRow(int index)
{
    return index >= 0 && index < std::ssize(m_rows) ? &m_rows[index] : nullptr;
}

int CUIAddrManager::FindPendingRow() const
{
    int found = -1;
    for (int index = 0; index < std::ssize(m_rows); ++index) {
        if (m_rows[index].IsPending() && (found < 0 || index == m_currentRow))
            found = index;
    }
    return found;
}
