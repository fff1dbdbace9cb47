/*
 * Checks the settings store and its text form. Values go in by name and come back singly through
 * GetValue or together as one escaped text. SetSettingsText either replaces all settings by those
 * of a valid text or returns false and leaves them as they were.
 */
#include "modemaccess/GeneralComponentsFactory.h"
#include "platform/com/Bstr.h"

#include <gtest/gtest.h>

namespace {

std::wstring TextOf(const IHARTSettings& settings)
{
    com::Bstr text;
    settings.GetSettingsText(text.Put());
    return text.ToString();
}

struct Settings : testing::Test
{
    CGeneralComponentsFactory factory{nullptr};
    IHARTSettings& settings = *factory.GetSettings();
};

TEST_F(Settings, AValueOutlivesItsReplacement)
{
    EXPECT_EQ(settings.GetValue(L"Port"), nullptr);
    // Both texts are too long for the buffer inside a string object, so a pointer into a replaced
    // and freed value would show up below.
    settings.SetValue(L"Port", L"a value too long to be stored in place");
    const char* former = settings.GetValue(L"Port");
    settings.SetValue(L"Port", L"another value that is just as long too");
    EXPECT_STREQ(settings.GetValue(L"Port"), "another value that is just as long too");
    EXPECT_STREQ(former, "a value too long to be stored in place");
}

// Stored projects hold texts of exactly this form.
TEST_F(Settings, TheTextKeepsAnyValueAndReplacesAll)
{
    // The names come out sorted, not in the order of setting, and the null value of End is written
    // as empty. Characters with a meaning in the text become % and four hex digits, so the % of
    // "%0041" turns into %0025 and is not read back as an A.
    const std::wstring text =
        L"HARTSettings1;End=;Master=Primary Master;Port=%003BEnd%003D%00250041%000A%20AC%D800;End";
    settings.SetValue(L"Port", L";End=%0041\n\u20AC\xD800");
    settings.SetValue(L"Master", L"Primary Master");
    settings.SetValue(L"End", nullptr);
    EXPECT_EQ(TextOf(settings), text);

    CGeneralComponentsFactory other(nullptr);
    // This name is missing from the text, so it must be gone after the text has been read.
    other.GetSettings()->SetValue(L"Retries", L"3");
    EXPECT_TRUE(other.GetSettings()->SetSettingsText(text.c_str()));
    EXPECT_EQ(TextOf(*other.GetSettings()), text);
}

TEST_F(Settings, AnEmptyOrUnreadableTextChangesNothing)
{
    settings.SetValue(L"Port", L"COM3");
    const std::wstring before = TextOf(settings);

    const std::wstring whole = L"HARTSettings1;Port=COM%0034;Retries=2;End";
    std::vector<std::wstring> texts = {L"Port=COM4", L"HARTSettings1;End", L"HARTSettings1;Port;End",
                                       L"HARTSettings1;Port=%00G0;End", whole + L"x"};
    // Adds each proper beginning of the valid text, from the empty one on. Many of them already
    // hold a complete Port entry, which must not be taken over.
    for (std::size_t length = 0; length < whole.size(); ++length)
        texts.push_back(whole.substr(0, length));
    for (const std::wstring& text : texts)
        EXPECT_FALSE(settings.SetSettingsText(text.c_str())) << text;
    EXPECT_FALSE(settings.SetSettingsText(nullptr));
    EXPECT_EQ(TextOf(settings), before);
}

} // namespace
