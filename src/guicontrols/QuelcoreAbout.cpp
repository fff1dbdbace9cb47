/*
 * Shows a local page in a hosted web browser and registers the control with the DTM that opened
 * it. WM_INITDIALOG starts the page and connects a guard to the browser; WM_DESTROY disconnects
 * it. Init and PrepareToRelease frame the other half of the life: between them m_services holds
 * the DTM's services, and RequestClose uses these with the stored invoke id to ask the frame to
 * close.
 */
#include "guicontrols/QuelcoreAbout.h"

#include "dtmbaselibrary/foundation/Paths.h"
#include "guicontrols/Resource.h"
#include "guicontrols/Texts.h"
#include "platform/com/Variant.h"
#include "platform/ModulePath.h"
#include "uiframework/TextFunctions.h"

CQuelcoreAbout::CQuelcoreAbout()
    : CompositeControl({__uuidof(QuelcoreAbout), kQuelviewLibrary, __uuidof(IQuelcoreAbout), IDD_ABOUT})
{}

HRESULT CQuelcoreAbout::Init(BSTR invokeId, BSTR functionCall, IDtm* dtm, VARIANT_BOOL* result)
{
    if (result == nullptr)
        return E_POINTER;
    *result = VARIANT_FALSE;
    // The result is already VARIANT_FALSE here, so a missing DTM or a call document that does not
    // name this schema is turned down with S_OK.
    if (dtm == nullptr || !text::Contains(com::View(functionCall), L"x-schema:DTMFunctionCallSchema.xml"))
        return S_OK;
    return com::Guard([&] {
        m_invokeId = com::ToString(invokeId);
        m_services = com::Query<IDTMBaseServices>(dtm);
        if (m_services) {
            VARIANT_BOOL ignored = VARIANT_FALSE;
            m_services->RegisterActiveXControl(com::Bstr(kProgId), invokeId, static_cast<IDtmActiveXControl*>(this),
                                               VARIANT_FALSE, &ignored);
            *result = VARIANT_TRUE;
        }
        // Runs with or without services, so the button gets its text even when the control could
        // not register.
        win::SetText(Item(IDC_ABOUT_CLOSE), LookUpText(m_services, texts::kClose));
    });
}

HRESULT CQuelcoreAbout::PrepareToRelease(VARIANT_BOOL* result)
{
    if (result == nullptr)
        return E_POINTER;
    *result = VARIANT_TRUE;
    return com::Guard([&] {
        // The member is emptied before the call, so a second or nested PrepareToRelease finds null
        // and does not unregister twice.
        if (const auto services = std::exchange(m_services, nullptr)) {
            VARIANT_BOOL ignored = VARIANT_FALSE;
            services->UnregisterActiveXControl(com::Bstr(m_invokeId), VARIANT_FALSE, &ignored);
        }
    });
}

win::Result CQuelcoreAbout::OnMessage(const win::Message& message)
{
    switch (message.id) {
    case WM_INITDIALOG:
        m_layout.AddControl(IDC_ABOUT_BROWSER, Anchor::All);
        m_layout.AddControl(IDC_ABOUT_CLOSE, Anchor::Right | Anchor::Bottom);
        m_layout.RecordPositions();
        return ShowPage();
    case WM_SIZE:
        m_layout.Resize();
        return 0;
    case WM_DESTROY:
        // The browser and the guard hold references to each other; without Disconnect neither
        // would be freed.
        if (const auto guard = std::exchange(m_guard, nullptr))
            guard->Disconnect();
        return win::kUnhandled;
    default:
        if (message.IsCommand(IDC_ABOUT_CLOSE, BN_CLICKED)) {
            RequestClose();
            return 0;
        }
        return win::kUnhandled;
    }
}

bool CQuelcoreAbout::ShowPage()
{
    const auto browser = ole::QueryHostedControl<IWebBrowser2>(Item(IDC_ABOUT_BROWSER));
    if (!browser)
        return false;
    const std::wstring page = GetModuleDirectory(ThisModule()) + L"CompanyWebsite.htm";
    com::Variant none;
    browser->Navigate(com::Bstr(page), &none, &none, &none, &none);
    CNavigationGuard::RestrictDocument(*browser);

    // The guard gets the very path given to Navigate, because it cancels navigation to an address
    // that does not match it, ignoring case.
    m_guard = com::Make<CNavigationGuard>(page);
    m_guard->Connect(browser.Get());
    return true;
}

void CQuelcoreAbout::RequestClose()
{
    // A copy, since the frame calls PrepareToRelease from inside.
    if (const auto services = m_services; services && !m_invokeId.empty())
        services->CloseRequest(com::Bstr(m_invokeId));
}
