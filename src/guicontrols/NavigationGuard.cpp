#include "guicontrols/NavigationGuard.h"

#include "guicontrols/DocHostUIHandlerImpl.h"
#include "platform/com/Variant.h"

#include <exdispid.h>
#include <shlwapi.h>

namespace {

// Positions count from the event's first parameter; the array holds them last first.
const VARIANT& Argument(const DISPPARAMS& arguments, UINT position)
{
    if (position >= arguments.cArgs)
        com::Raise(DISP_E_BADPARAMCOUNT);
    const VARIANT& argument = arguments.rgvarg[arguments.cArgs - 1 - position];
    return argument.vt == (VT_BYREF | VT_VARIANT) ? *argument.pvarVal : argument;
}

// In both events that can be cancelled the flag is the last parameter.
void SetCancel(const DISPPARAMS& arguments, bool cancel)
{
    const VARIANT& flag = Argument(arguments, arguments.cArgs - 1);
    if (flag.vt != (VT_BYREF | VT_BOOL))
        com::Raise(DISP_E_TYPEMISMATCH);
    *flag.pboolVal = com::ToVariantBool(cancel);
}

// The browser names a local page by its path or by a file URL.
std::wstring ToPath(const std::wstring& address)
{
    std::wstring path(address.size() + 1, L'\0');
    auto size = static_cast<DWORD>(path.size());
    return SUCCEEDED(PathCreateFromUrlW(address.c_str(), path.data(), &size, 0)) ? path.c_str() : address;
}

} // namespace

void CNavigationGuard::Connect(IWebBrowser2* browser)
{
    com::Ptr<IConnectionPoint> point;
    com::Check(
        com::Query<IConnectionPointContainer>(browser)->FindConnectionPoint(__uuidof(DWebBrowserEvents2), point.Put()));
    com::Check(point->Advise(GetUnknown(), &m_connection));
    m_connectionPoint = point;
}

void CNavigationGuard::Disconnect()
{
    if (const auto point = std::exchange(m_connectionPoint, nullptr))
        point->Unadvise(m_connection);
}

void CNavigationGuard::RestrictDocument(IWebBrowser2& browser)
{
    com::Ptr<IDispatch> document;
    browser.get_Document(document.Put());
    if (const auto custom = document.As<ICustomDoc>())
        custom->SetUIHandler(com::Make<CDocHostUIHandlerImpl>().Get());
}

HRESULT CNavigationGuard::Invoke(DISPID event, REFIID, LCID, WORD, DISPPARAMS* arguments, VARIANT*, EXCEPINFO*, UINT*)
{
    if (arguments == nullptr)
        return E_POINTER;
    constexpr UINT kBrowserPosition = 0;
    constexpr UINT kAddressPosition = 1;
    return com::Guard([&] {
        switch (event) {
        case DISPID_BEFORENAVIGATE2:
            // Refused first, so that an address that cannot be read stays refused.
            SetCancel(*arguments, true);
            SetCancel(*arguments, !IsOwnPage(com::ToString(Argument(*arguments, kAddressPosition))));
            break;
        case DISPID_NEWWINDOW2:
            SetCancel(*arguments, true);
            break;
        case DISPID_DOCUMENTCOMPLETE:
            // A page loads in the background, so there may have been no document to restrict until now.
            if (const VARIANT& source = Argument(*arguments, kBrowserPosition); source.vt == VT_DISPATCH)
                RestrictDocument(*com::Query<IWebBrowser2>(source.pdispVal));
            break;
        }
    });
}

bool CNavigationGuard::IsOwnPage(const std::wstring& address) const
{
    return CompareStringOrdinal(ToPath(address).c_str(), -1, m_pagePath.c_str(), -1, TRUE) == CSTR_EQUAL;
}
