// The data set: IPersistStreamInit, its lock, and the frame's events about it.

#include "dtmbaselibrary/frame/DataSetLock.h"
#include "dtmbaselibrary/frame/DTMBaseCall.h"

HRESULT CDTMBase::_InitNew_IPersistInit()
{
    Call call(*this, L"CDTMBase::_InitNew (IPersistInit)", CallCondition::PersistInitNew);
    return call.SucceedOrFail([&](CDTMBaseImpl&) { SetState(DtmState::NewCreated, false, {}); });
}

HRESULT CDTMBase::_Load(IStream* stream)
{
    Call call(*this, L"CDTMBase::_Load", CallCondition::PersistLoad);
    if (!stream)
        return E_POINTER;
    return call.SucceedOrFail([&](CDTMBaseImpl& impl) {
        impl.GetPersistenceManager().Load(stream);
        SetState(DtmState::ExistingCreated, false, {});
    });
}

HRESULT CDTMBase::_Save(IStream* stream, BOOL clearDirty)
{
    Call call(*this, L"CDTMBase::_Save", CallCondition::PersistSave);
    if (!stream)
        return E_POINTER;
    return call.SucceedOrFail([&](CDTMBaseImpl& impl) { impl.GetPersistenceManager().Save(stream, clearDirty != 0); });
}

HRESULT CDTMBase::_GetClassID(CLSID* classId)
{
    Call call(*this, L"CDTMBase::_GetClassID");
    if (!classId)
        return E_POINTER;
    return call.SucceedOrFail([&](CDTMBaseImpl&) { Callback_GetClassID(classId); });
}

HRESULT CDTMBase::_GetSizeMax(ULARGE_INTEGER* size)
{
    Call call(*this, L"CDTMBase::_GetSizeMax");
    if (!size)
        return E_POINTER;
    size->QuadPart = 0;
    return call.SucceedOrFail(
        [&](CDTMBaseImpl& impl) { size->QuadPart = impl.GetPersistenceManager().GetImageSize(); });
}

HRESULT CDTMBase::_IsDirty()
{
    bool dirty = false;
    Call(*this, L"CDTMBase::_IsDirty").Run([&](CDTMBaseImpl& impl) { dirty = impl.GetPersistenceManager().IsDirty(); });
    return dirty ? S_OK : S_FALSE;
}

HRESULT CDTMBase::_LockDataSet(VARIANT_BOOL* result)
{
    return Call(*this, L"CDTMBase::_LockDataSet").Answer(result, [](CDTMBaseImpl& impl) {
        return impl.GetPersistenceManager().Lock();
    });
}

HRESULT CDTMBase::_UnlockDataSet(VARIANT_BOOL* result)
{
    return Call(*this, L"CDTMBase::_UnlockDataSet").Answer(result, [](CDTMBaseImpl& impl) {
        impl.GetPersistenceManager().Unlock();
        return true;
    });
}

bool CDTMBase::LockPublishUnlockSequence()
{
    const std::wstring source = Location(L"CDTMBase::LockPublishUnlockSequence").ToString();
    return LogFailuresOr(false, {}, source, [&] {
        const CDataSetLock lock(*this);
        if (!lock)
            return false;
        lock.PublishChanges();
        return true;
    });
}

HRESULT CDTMBase::_OnChildParameterChanged(BSTR systemTag)
{
    Call(*this, L"CDTMBase::_OnChildParameterChanged").Run([&](CDTMBaseImpl&) {
        Callback_OnChildParameterChanged(com::ToString(systemTag));
    });
    return S_OK;
}

HRESULT CDTMBase::_OnParameterChanged(BSTR, BSTR)
{
    LogLibraryTrace([this] { return GetTag(); }, L"CDTMBase::_OnParameterChanged");
    return S_OK;
}

HRESULT CDTMBase::_OnLockDataSet(BSTR, BSTR)
{
    Call(*this, L"CDTMBase::_OnLockDataSet").Run([](CDTMBaseImpl& impl) {
        impl.GetPersistenceManager().SetLockedElsewhere(true);
    });
    return S_OK;
}

HRESULT CDTMBase::_OnUnlockDataSet(BSTR, BSTR, VARIANT_BOOL* result)
{
    return Call(*this, L"CDTMBase::_OnUnlockDataSet").Answer(result, [](CDTMBaseImpl& impl) {
        impl.GetPersistenceManager().SetLockedElsewhere(false);
        return false;
    });
}
