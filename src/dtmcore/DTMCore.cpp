#include "dtmcore/DTMCore.h"

STDMETHODIMP CDTMCore::Load(IStream* stream)
{
    const HRESULT loaded = m_core->_Load(stream);
    if (FAILED(loaded))
        return loaded;
    return m_core->ApplyStoredSettings() ? loaded : E_FAIL;
}

STDMETHODIMP CDTMCore::Save(IStream* stream, BOOL clearDirty)
{
    return m_core->StoreSettingsInDataSet() ? m_core->_Save(stream, clearDirty) : E_FAIL;
}

STDMETHODIMP CDTMCore::GetSizeMax(ULARGE_INTEGER* size)
{
    return m_core->StoreSettingsInDataSet() ? m_core->_GetSizeMax(size) : E_FAIL;
}
