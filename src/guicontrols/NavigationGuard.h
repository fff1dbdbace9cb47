#pragma once

#include "platform/com/Object.h"

#include <exdisp.h>

#include <string>

// Listens to a web browser's events and keeps it on one local page: no navigation elsewhere and no new window.
// Used on the browser's thread.
class CNavigationGuard : public com::ObjectRoot, public DWebBrowserEvents2
{
public:
    using Interfaces = com::InterfaceMap<DWebBrowserEvents2, IDispatch>;

    explicit CNavigationGuard(std::wstring pagePath) : m_pagePath(std::move(pagePath)) {}

    // The browser and the guard hold each other in between. Connect raises a failure.
    void Connect(IWebBrowser2* browser);
    void Disconnect();

    // Gives the browser's present document, if it has one, a CDocHostUIHandlerImpl.
    static void RestrictDocument(IWebBrowser2& browser);

    // IDispatch
    STDMETHODIMP GetTypeInfoCount(UINT* count) override { return com::Return(count, 0); }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** info) override { return com::ReturnNothing(info, E_NOTIMPL); }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID event, REFIID, LCID, WORD, DISPPARAMS* arguments, VARIANT*, EXCEPINFO*, UINT*) override;

private:
    bool IsOwnPage(const std::wstring& address) const;

    const std::wstring m_pagePath;
    com::Ptr<IConnectionPoint> m_connectionPoint;
    DWORD m_connection = 0;
};
