#pragma once

#include "dtmbaselibrary/frame/IInternalPersistenceAdapter.h"

#include <atomic>

class IDTMStatus;

// Lets the persistence manager reach the DTM's status and device type without knowing who keeps them.
// SetModified may come from any thread; the rest runs under the manager's lock.
class CInternalPersistenceAdapter : public IInternalPersistenceAdapter
{
public:
    void Init(IDTMStatus* status, CDeviceType* deviceType);

    bool IsModified() const override;
    void SetModified() override;
    void ClearModified() override;
    std::wstring GetDeviceTypeText() const override;
    DataSetState GetDataSetState() const override;
    bool GetIsModifiedInDevice() const override;
    void SetIsModifiedInDevice(bool modified) override;
    void SetDataSetState(DataSetState state) override;
    void AssignDeviceType(CDeviceType& read) override;
    bool IsDeviceTypeEmpty() const override;

private:
    IDTMStatus* m_status = nullptr;
    CDeviceType* m_deviceType = nullptr;
    std::atomic<bool> m_modified = true;
};
