/*
 * Joins the OLE control and the FDT logic into one object. The interface calls are passed straight
 * on to CFdtActiveXImpl; what is added here is the vocabulary given to it on construction and the
 * edit model set in FinalConstruct.
 */
#include "commlogview/CommLogView.h"

#include "commlogview/extensions/ExtendedVocabulary.h"
#include "commlogview/Resource.h"

namespace {

constexpr ole::ControlDescription kDescription{
    .clsid = __uuidof(CommLogView),
    .library = kQuellogLibrary,
    .primaryInterface = __uuidof(ICommLogView),
    .dialogTemplate = IDD_COMMLOGVIEW,
};

} // namespace

CCommLogView::CCommLogView() : CompositeControl(kDescription), CFdtActiveXImpl(CExtendedVocabulary::GetInstance()) {}

HRESULT CCommLogView::FinalConstruct()
{
    SetControlName(kProgId);
    // It brings the log box's window class. Never freed: the box may still be handling a message when the control goes.
    LoadLibraryW(L"RICHED20.DLL");
    // The model is a member passed by address, so it must not be replaced while the control lives.
    SetEditModel(&m_editModel);
    return S_OK;
}

STDMETHODIMP CCommLogView::Init(BSTR invokeId, BSTR functionCall, IDtm* dtm, VARIANT_BOOL* result)
{
    // The qualification matters: a plain Init would call this very method again.
    return CFdtActiveXImpl::Init(invokeId, functionCall, dtm, result);
}

STDMETHODIMP CCommLogView::PrepareToRelease(VARIANT_BOOL* result)
{
    return CFdtActiveXImpl::PrepareToRelease(result);
}

STDMETHODIMP CCommLogView::UpdateUI(long kind, VARIANT data)
{
    return CFdtActiveXImpl::UpdateUI(kind, data);
}

win::Result CCommLogView::OnMessage(const win::Message& message)
{
    return HandleControlMessage(message);
}
