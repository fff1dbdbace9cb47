#include "guicontrols/NavigationGuard.h"

#include "guicontrols/DocHostUIHandlerImpl.h"
#include "platform/com/Variant.h"

#include <exdispid.h>
#include <gtest/gtest.h>

namespace {

// Raises an event as the browser does: the arguments last first, and the address by reference.
bool IsCancelled(DISPID event, UINT argumentCount, const wchar_t* address = L"")
{
    com::Variant url(address);
    VARIANT_BOOL cancel = VARIANT_FALSE;
    std::vector<VARIANT> arguments(argumentCount);
    arguments[argumentCount - 2].vt = VT_BYREF | VT_VARIANT;
    arguments[argumentCount - 2].pvarVal = &url;
    arguments[0].vt = VT_BYREF | VT_BOOL;
    arguments[0].pboolVal = &cancel;
    DISPPARAMS parameters{arguments.data(), nullptr, argumentCount, 0};

    const auto guard = com::Make<CNavigationGuard>(L"C:\\Program Files\\DTM\\CompanyWebsite.htm");
    EXPECT_EQ(guard->Invoke(event, IID_NULL, 0, DISPATCH_METHOD, &parameters, nullptr, nullptr, nullptr), S_OK);
    return cancel == VARIANT_TRUE;
}

TEST(NavigationGuard, LetsOnlyItsOwnPageThrough)
{
    const std::pair<const wchar_t*, bool> kCases[] = {
        {L"C:\\Program Files\\DTM\\CompanyWebsite.htm", false},
        {L"file:///c:/Program%20Files/DTM/CompanyWebsite.htm", false},
        {L"file:///C:/Other/CompanyWebsite.htm", true},
        {L"C:\\Program Files\\DTM\\CompanyWebsite.htm.exe", true},
        {L"http://example.invalid/CompanyWebsite.htm", true},
        {L"", true},
    };
    for (const auto& [address, cancelled] : kCases) {
        EXPECT_EQ(IsCancelled(DISPID_BEFORENAVIGATE2, 7, address), cancelled) << address;
    }
    EXPECT_TRUE(IsCancelled(DISPID_NEWWINDOW2, 2));
}

TEST(DocHostUIHandler, LeavesTheBrowserNothingButTab)
{
    const auto handler = com::Make<CDocHostUIHandlerImpl>();
    const auto browserActsOn = [&](UINT id, WPARAM key) {
        MSG message{nullptr, id, key, 0, 0, {}};
        return handler->TranslateAccelerator(&message, nullptr, 0) != S_OK;
    };
    EXPECT_TRUE(browserActsOn(WM_KEYDOWN, VK_TAB));
    EXPECT_FALSE(browserActsOn(WM_KEYUP, VK_TAB));
    EXPECT_FALSE(browserActsOn(WM_KEYDOWN, VK_F5));
    EXPECT_EQ(handler->ShowContextMenu(0, nullptr, nullptr, nullptr), S_OK);
}

} // namespace
