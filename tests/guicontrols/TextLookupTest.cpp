#include "guicontrols/shared/TextLookup.h"

#include <gtest/gtest.h>

namespace {

struct TextSource
{
    void AddRef() {}
    void Release() {}
    HRESULT GetNLSString(BSTR, BSTR* text) const
    {
        com::ReturnText(text, answer);
        return result;
    }

    HRESULT result;
    const wchar_t* answer;
};

TEST(TextLookup, FallsBackToEnglish)
{
    constexpr DialogText kApply{L"BUTTON_APPLY", L"Apply"};
    std::pair<TextSource, const wchar_t*> cases[] = {
        {{S_OK, L"Anwenden"}, L"Anwenden"},
        {{S_OK, L"##BUTTON_APPLY"}, L"Apply"},
        {{S_OK, L""}, L"Apply"},
        {{E_FAIL, L"Anwenden"}, L"Apply"},
    };
    for (auto& [source, expected] : cases) {
        EXPECT_EQ(LookUpText(com::Ptr<TextSource>(&source), kApply), expected);
    }
    EXPECT_EQ(LookUpText(com::Ptr<TextSource>(), kApply), L"Apply");
}

} // namespace
