#include "dtmbaselibrary/frame/InternalPersistenceAdapter.h"

#include "dtmbaselibrary/frame/IDTMStatus.h"
#include "dtmbaselibrary/model/DeviceType.h"

void CInternalPersistenceAdapter::Init(IDTMStatus* status, CDeviceType* deviceType)
{
    m_status = status;
    m_deviceType = deviceType;
}

bool CInternalPersistenceAdapter::IsModified() const
{
    return m_modified || m_deviceType->IsModified();
}

void CInternalPersistenceAdapter::SetModified()
{
    m_modified = true;
}

void CInternalPersistenceAdapter::ClearModified()
{
    m_modified = false;
    m_deviceType->ResetModified();
}

std::wstring CInternalPersistenceAdapter::GetDeviceTypeText() const
{
    return m_deviceType->WriteToXML();
}

DataSetState CInternalPersistenceAdapter::GetDataSetState() const
{
    return m_status->GetDataSetState();
}

bool CInternalPersistenceAdapter::GetIsModifiedInDevice() const
{
    return m_status->GetIsModifiedInDevice();
}

void CInternalPersistenceAdapter::SetIsModifiedInDevice(bool modified)
{
    m_status->SetIsModifiedInDevice(modified);
}

void CInternalPersistenceAdapter::SetDataSetState(DataSetState state)
{
    m_status->SetDataSetState(state);
}

void CInternalPersistenceAdapter::AssignDeviceType(CDeviceType& read)
{
    read.CopyTo(*m_deviceType);
}

bool CInternalPersistenceAdapter::IsDeviceTypeEmpty() const
{
    return !m_deviceType->HasElement();
}
