/*
 * Checks which inputs the range validators accept, which error text they give, and when the
 * factory turns to a custom factory. Make builds a small XML document from attribute strings and
 * has the factory create the validator from it. The table test runs each validator twice, with and
 * without texts, to show that the verdict does not depend on them.
 */
#include "platform/Text.h"
#include "uiframework/TextProvider.h"
#include "uiframework/validators/ValidatorFactory.h"
#include "uiframework/XmlFunctions.h"

#include <gmock/gmock.h>

namespace {

constexpr wchar_t kAccepted[] = L"";
constexpr wchar_t kNotWhole[] = L"Input is not a valid whole number";

// The owner attributes go on the root element C and the validator's own on its Validator child.
// The factory is given the root, from which it can reach both.
std::unique_ptr<IValidator> Make(const std::wstring& validator, const std::wstring& owner, ITextResource* texts,
                                 ICustomValidatorFactory* custom = nullptr)
{
    const CXmlDocument document = LoadXmlDocumentFromString(L"<C " + owner + L"><Validator " + validator + L"/></C>");
    return CValidatorFactory::GetInstance().Create(document.Root(), texts, custom);
}

TEST(ValidatorTest, JudgesValuesAndSaysWhy)
{
    struct Case
    {
        const wchar_t* validator;
        const wchar_t* owner;
        std::vector<std::pair<ValidatorInput, const wchar_t*>> verdicts;
    };
    // The first case shows that a step counts from zero and not from min: with min 1 and step 3,
    // 12 passes and 1 does not. The double cases expect a small tolerance: with max 1.5, 1.500005
    // passes and 1.5001 does not.
    const Case kCases[] = {
        {L"type='numericRange' min='1' max='12' step='3'",
         L"",
         {{L"1", L"Input value must be divisible by 3"},
          {L"12", kAccepted},
          {L"15", L"Numeric value must be within 1 and 12"},
          {L"-3", L"Numeric value must be within 1 and 12"},
          {L"", kNotWhole},
          {L"3.0", kNotWhole}}},
        {L"type='numericRange' step='-1'", L"", {{L"-9223372036854775808", kAccepted}, {0x80000000u, kAccepted}}},
        {L"type='numericRange'", L"valueType='EUInt64'", {{L"-1", kNotWhole}, {L"18446744073709551615", kAccepted}}},
        {L"type='numericRange' max='0x0F' step='2'",
         L"editFormat='%b' valueType='EUInt8'",
         {{L"1111", kAccepted}, {L"10000", L"Numeric value must be within 0 and 15"}, {L"2", kNotWhole}}},
        {L"type='numericRange_hex' min='0x10'", L"", {{L"FF", kAccepted}, {L"0xFF", kAccepted}, {L"G1", kNotWhole}}},
        // A number is not a text in the validator's base.
        {L"type='numericRange_bin' max='3'", L"", {{2u, kAccepted}, {10u, L"Numeric value must be within 0 and 3"}}},
        {L"type='numericRange_Hexa' max='16'", L"", {{16u, kAccepted}}},
        {L"type='numericRange_hex'", L"", {{0x80000000u, kAccepted}}},
        {L"type='numericRange_double' min='-0.25' max='1.5'",
         L"",
         {{L"1.500005", kAccepted},
          {L"-0.250005", kAccepted},
          {L"1.5001", L"Numeric value must be within -0.25 and 1.5"},
          {2u, L"Numeric value must be within -0.25 and 1.5"},
          {L"1,5", L"Input is not a valid floating number"}}},
        {L"type='numericRange_double'", L"", {{L"-1e300", kAccepted}}},
    };
    // Has to outlive the validators, which are made with a plain pointer to it.
    CTextProvider texts;
    for (const Case& c : kCases) {
        SCOPED_TRACE(ToUtf8(c.validator));
        const auto validator = Make(c.validator, c.owner, &texts);
        const auto mute = Make(c.validator, c.owner, nullptr);
        ASSERT_TRUE(validator && mute);
        for (const auto& [input, message] : c.verdicts) {
            SCOPED_TRACE(testing::PrintToString(input));
            // An empty message marks an accepted input, so its first character tells the expected
            // verdict.
            EXPECT_EQ(validator->Validate(input), *message == 0);
            EXPECT_EQ(validator->GetErrorText(), message);
            EXPECT_EQ(mute->Validate(input), *message == 0);
            EXPECT_EQ(mute->GetErrorText(), L"");
        }
    }
}

TEST(ValidatorTest, OnlyAnUnknownTypeGoesToTheCustomFactory)
{
    struct Custom : ICustomValidatorFactory
    {
        std::unique_ptr<IValidator> CreateValidator(const CXmlNode& element, ITextResource* texts) override
        {
            askedFor = element.Name();
            // Passes no custom factory on, so this call cannot come back here.
            return Make(L"type='numericRange'", L"", texts);
        }
        std::wstring askedFor;
    } custom;

    // A known type with an unreadable limit gives null without a call to the custom factory:
    // askedFor is still empty below.
    EXPECT_EQ(Make(L"type='numericRange' min='abc'", L"", nullptr, &custom), nullptr);
    EXPECT_EQ(Make(L"type='NumericRange'", L"", nullptr), nullptr);
    EXPECT_EQ(custom.askedFor, L"");
    EXPECT_NE(Make(L"type='NumericRange'", L"", nullptr, &custom), nullptr);
    EXPECT_EQ(custom.askedFor, L"C");
}

} // namespace
