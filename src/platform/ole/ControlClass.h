#pragma once

#include "platform/com/Object.h"
#include "platform/com/TypeLibraryId.h"

#include <ocidl.h>

namespace ole {

// The same for all our controls; their registration states it too.
inline constexpr DWORD kControlMiscStatus = OLEMISC_RECOMPOSEONRESIZE | OLEMISC_CANTLINKINSIDE | OLEMISC_INSIDEOUT |
                                            OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_SETCLIENTSITEFIRST;

struct ControlDescription
{
    CLSID clsid;
    // The library that describes the class.
    com::TypeLibraryId library;
    // The one interface for which the control declares error information.
    IID primaryInterface;
    UINT dialogTemplate;
};

// What a container may ask of a control's class and stored state. Our controls have no properties, no property pages
// and no data formats: what they show belongs to the DTM.
class ControlClass : public IPersistStreamInit,
                     public ISupportErrorInfo,
                     public ISpecifyPropertyPages,
                     public IPersistStorage,
                     public IDataObject,
                     public IProvideClassInfo2
{
public:
    // IPersistStreamInit and IPersistStorage
    STDMETHODIMP GetClassID(CLSID* clsid) override { return com::Return(clsid, m_description.clsid); }
    STDMETHODIMP IsDirty() override { return S_FALSE; }
    STDMETHODIMP InitNew() override { return S_OK; }
    STDMETHODIMP Load(IStream* stream) override { return stream ? S_OK : E_POINTER; }
    STDMETHODIMP Save(IStream* stream, BOOL) override { return stream ? S_OK : E_POINTER; }
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER* size) override { return com::Return(size, {}); }
    STDMETHODIMP InitNew(IStorage*) override { return S_OK; }
    STDMETHODIMP Load(IStorage* storage) override { return storage ? S_OK : E_POINTER; }
    STDMETHODIMP Save(IStorage* storage, BOOL) override { return storage ? S_OK : E_POINTER; }
    STDMETHODIMP SaveCompleted(IStorage*) override { return S_OK; }
    STDMETHODIMP HandsOffStorage() override { return S_OK; }

    // ISupportErrorInfo
    STDMETHODIMP InterfaceSupportsErrorInfo(REFIID iid) override;

    // ISpecifyPropertyPages
    STDMETHODIMP GetPages(CAUUID* pages) override { return com::Return(pages, {}); }

    // IDataObject
    STDMETHODIMP GetData(FORMATETC*, STGMEDIUM*) override { return DV_E_FORMATETC; }
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return DV_E_FORMATETC; }
    STDMETHODIMP QueryGetData(FORMATETC*) override { return DV_E_FORMATETC; }
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP EnumFormatEtc(DWORD, IEnumFORMATETC** formats) override
    {
        return com::ReturnNothing(formats, E_NOTIMPL);
    }
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA** sinks) override
    {
        return com::ReturnNothing(sinks, OLE_E_ADVISENOTSUPPORTED);
    }

    // IProvideClassInfo2
    STDMETHODIMP GetClassInfo(ITypeInfo** info) override;
    STDMETHODIMP GetGUID(DWORD kind, GUID* guid) override;

protected:
    explicit ControlClass(const ControlDescription& description) : m_description(description) {}

    const CLSID& Clsid() const { return m_description.clsid; }

private:
    const ControlDescription m_description;
};

} // namespace ole
