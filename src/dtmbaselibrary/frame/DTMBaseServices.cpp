// What the DTM offers its user interfaces, and the list of its children.

#include "dtmbaselibrary/foundation/Conversions.h"
#include "dtmbaselibrary/foundation/LanguageSupport.h"
#include "dtmbaselibrary/foundation/Translator.h"
#include "dtmbaselibrary/foundation/XMLLoader.h"
#include "dtmbaselibrary/frame/DTMBaseCall.h"

namespace {

constexpr wchar_t kEmptyDTMInfo[] = L"<DTMInfo/>";

} // namespace

HRESULT CDTMBase::_CloseRequest(BSTR invokeId)
{
    Call(*this, L"CDTMBase::_CloseRequest").Run([&](CDTMBaseImpl& impl) {
        impl.GetUIManager().CloseUserInterface(com::ToString(invokeId));
    });
    return S_OK;
}

HRESULT CDTMBase::GetNLSString(BSTR key, BSTR* text)
{
    if (!text)
        return E_POINTER;
    *text = nullptr;
    return com::Guard([&] { return com::ReturnText(text, GetNLSText(com::View(key))); });
}

HRESULT CDTMBase::_GetVersionInfo(BSTR* version)
{
    Call call(*this, L"CDTMBase::_GetVersionInfo");
    if (!version)
        return E_POINTER;
    std::wstring text;
    call.Run([&](CDTMBaseImpl&) { text = GetVersionInfo(); });
    return com::ReturnText(version, text);
}

HRESULT CDTMBase::_GetDTMInfo(BSTR* document)
{
    Call call(*this, L"CDTMBase::_GetDTMInfo");
    const HRESULT result = call.Report(document, [&](CDTMBaseImpl& impl) { return BuildDTMInfo(impl); });
    if (document && FAILED(result))
        com::ReturnText(document, kEmptyDTMInfo);
    return result;
}

std::wstring CDTMBase::BuildDTMInfo(CDTMBaseImpl& impl)
{
    const CXmlDocument document = GetXMLLoader().LoadFromString(kEmptyDTMInfo, false);
    document.Root()
        .SetAttribute(L"state", CDTMStateMachine::GetStateName(GetState()))
        .SetAttribute(L"dataSetState", CTranslator::DataSetStateToString(GetDataSetState()))
        .SetAttribute(L"tag", GetTag())
        .SetAttribute(L"deviceDescription", GetEmptyText())
        .SetAttribute(L"name", impl.GetDeviceType().GetVerInfo_Name())
        .SetAttribute(L"userLevel", CTranslator::UserLevelToString(impl.GetUserInfo().GetUserLevel()))
        .SetAttribute(L"isPrivateDialogEnabled", CConversions::BoolToString(IsPrivateDialogEnabled()))
        .SetAttribute(L"modifiedInDevice", CConversions::BoolToString(GetIsModifiedInDevice()));
    return document.Xml();
}

HRESULT CDTMBase::_GetItem(BSTR name, VARIANT* value)
{
    if (!value)
        return E_POINTER;
    return Call::Untraced(*this, L"CDTMBase::_GetItem").Report([&](CDTMBaseImpl&) {
        com::Variant item;
        Callback_GetItem(com::ToString(name), &item);
        *value = item.Detach();
    });
}

HRESULT CDTMBase::_SetItem(BSTR name, VARIANT value, VARIANT_BOOL* result)
{
    if (!result)
        return E_POINTER;
    *result = VARIANT_FALSE;
    return Call::Untraced(*this, L"CDTMBase::_SetItem").Report([&](CDTMBaseImpl&) {
        *result = com::ToVariantBool(Callback_SetItem(com::ToString(name), value));
    });
}

HRESULT CDTMBase::_RegisterActiveXControl(BSTR name, BSTR invokeId, IUnknown* control, VARIANT_BOOL lockDataSet,
                                          VARIANT_BOOL* result)
{
    return Call(*this, L"CDTMBase::_RegisterActiveXControl").Answer(result, [&](CDTMBaseImpl& impl) {
        impl.GetUIManager().RegisterUserInterface(com::ToString(name), com::ToString(invokeId), control);
        return lockDataSet != VARIANT_TRUE || impl.GetPersistenceManager().Lock();
    });
}

HRESULT CDTMBase::_UnregisterActiveXControl(BSTR invokeId, VARIANT_BOOL unlockDataSet, VARIANT_BOOL* result)
{
    return Call(*this, L"CDTMBase::_UnregisterActiveXControl").Answer(result, [&](CDTMBaseImpl& impl) {
        impl.GetUIManager().UnregisterUserInterface(com::ToString(invokeId));
        if (unlockDataSet == VARIANT_TRUE)
            impl.GetPersistenceManager().Unlock();
        return true;
    });
}

HRESULT CDTMBase::_Refresh(BSTR channelPath, BSTR busCategory)
{
    return Call(*this, L"CDTMBase::_Refresh").Report([&](CDTMBaseImpl& impl) {
        impl.GetLinkedDTMList().Refresh(GetSystemTag(), com::ToString(channelPath), com::ToString(busCategory));
    });
}

HRESULT CDTMBase::_Clear()
{
    return Call(*this, L"CDTMBase::_Clear").Report([](CDTMBaseImpl& impl) { impl.GetLinkedDTMList().Clear(); });
}

HRESULT CDTMBase::_GetTag(long index, BSTR* tag)
{
    return Call(*this, L"CDTMBase::_GetTag").Report(tag, [&](CDTMBaseImpl& impl) {
        return impl.GetLinkedDTMList().GetAt(index)->GetTag();
    });
}

HRESULT CDTMBase::_GetName(long index, BSTR* name)
{
    return Call(*this, L"CDTMBase::_GetName").Report(name, [&](CDTMBaseImpl& impl) {
        return impl.GetLinkedDTMList().GetAt(index)->GetName();
    });
}

HRESULT CDTMBase::_GetBusInformation(long index, BSTR* busInformation)
{
    return Call(*this, L"CDTMBase::_GetBusInformation").Report(busInformation, [&](CDTMBaseImpl& impl) {
        return impl.GetLinkedDTMList().GetAt(index)->GetBusInformation();
    });
}

HRESULT CDTMBase::_SetBusInformation(long index, BSTR busInformation)
{
    return Call(*this, L"CDTMBase::_SetBusInformation").Report([&](CDTMBaseImpl& impl) {
        impl.GetLinkedDTMList().GetAt(index)->SetBusInformation(com::ToString(busInformation));
    });
}

HRESULT CDTMBase::_GetCount(long* count)
{
    Call call(*this, L"CDTMBase::_GetCount");
    if (!count)
        return E_POINTER;
    *count = 0;
    call.Run([&](CDTMBaseImpl& impl) { *count = impl.GetLinkedDTMList().GetCount(); });
    return S_OK;
}
