/*
 * Checks the conversions between text, numbers, flags and bytes, the string helpers, and a byte
 * buffer that is read and written as hexadecimal text. Refusals matter as much as results: Outcome
 * turns either into a text, so that one table can hold both. The buffer tests also fix what is
 * left after a failed call.
 */
#include "dtmbaselibrary/foundation/Conversions.h"

#include "dtmbaselibrary/foundation/BinaryData.h"
#include "dtmbaselibrary/foundation/StringUtilities.h"

#include <gmock/gmock.h>

namespace {

constexpr const char* kEmpty = "Input is empty";
constexpr const char* kInvalid = "Input format is not valid";
constexpr const char* kOutOfRange = "Value is out of range";

// The number, or the text of the refusal.
std::string Outcome(auto convert)
try {
    // A bool becomes "1" or "0" here, so the flags fit the same comparison as the numbers.
    return std::to_string(convert());
} catch (const std::exception& refusal) {
    return refusal.what();
}

TEST(Conversions, NumbersAreReadWholeAndInRange)
{
    // The rows sit at the limits: 256 is one too many for a byte, and 4294967295 fits the unsigned
    // type but not the 32-bit signed one. A minus sign is a format error for unsigned types, not a
    // range error. A leading blank is accepted, but a blank alone is not.
    const struct
    {
        std::wstring text;
        const char *asLong, *asULong, *asByte;
    } cases[] = {
        {L"255", "255", "255", "255"},
        {L"256", "256", "256", kOutOfRange},
        {L"4294967295", kOutOfRange, "4294967295", kOutOfRange},
        {L"4294967296", kOutOfRange, kOutOfRange, kOutOfRange},
        {L"-2147483648", "-2147483648", kInvalid, kInvalid},
        {L" -1", "-1", kInvalid, kInvalid},
        {L"", kEmpty, kEmpty, kEmpty},
        {L" ", kInvalid, kInvalid, kInvalid},
        {L"12x", kInvalid, kInvalid, kInvalid},
        {{L'1', L'\0', L'2'}, kInvalid, kInvalid, kInvalid},
    };
    for (const auto& expected : cases) {
        // Printed this way because one text contains a null character.
        SCOPED_TRACE(testing::PrintToString(expected.text));
        EXPECT_EQ(Outcome([&] { return CConversions::StringToLong(expected.text); }), expected.asLong);
        EXPECT_EQ(Outcome([&] { return CConversions::StringToULong(expected.text); }), expected.asULong);
        EXPECT_EQ(Outcome([&] { return CConversions::StringToByte(expected.text); }), expected.asByte);
    }
    EXPECT_EQ(CConversions::StringToByte(L"fE", 16), 254);
}

TEST(Conversions, FlagsAreExact)
{
    const std::pair<const wchar_t*, const char*> cases[] = {{L"1", "1"},     {L"true", "1"}, {L"0", "0"},
                                                            {L"false", "0"}, {L"", "0"},     {L"TRUE", kInvalid}};
    for (const auto& expected : cases)
        EXPECT_EQ(Outcome([&] { return CConversions::StringToBool(expected.first); }), expected.second);
    // VARIANT_TRUE is -1, so a 1 does not count as true.
    EXPECT_EQ(CConversions::VariantBoolToString(1), L"VARIANT_FALSE");
}

TEST(Conversions, HexadecimalIsPairsOfDigitsAndNothingElse)
{
    const std::vector<std::uint8_t> bytes = CConversions::to_byte_array(L"0aff90");
    EXPECT_THAT(bytes, testing::ElementsAre(0x0A, 0xFF, 0x90));
    EXPECT_EQ(CConversions::BytesToHexString(bytes), L"0AFF90");

    // A lenient number parser would accept a sign, a blank or the start of a prefix in such a
    // pair.
    for (const wchar_t* pair : {L"0G", L"-1", L"+1", L" 1", L"0x"})
        EXPECT_EQ(Outcome([&] { return CConversions::to_byte_array(pair).size(); }), kInvalid);
    EXPECT_THROW(CConversions::to_byte_array(L"ABC"), std::invalid_argument);
    // Pointer and length must agree: null goes with 0, and either one without the other is
    // refused.
    EXPECT_EQ(CConversions::BytesToHexString(nullptr, 0), L"");
    EXPECT_THROW(CConversions::BytesToHexString(nullptr, 1), std::invalid_argument);
    EXPECT_THROW(CConversions::BytesToHexString(bytes.data(), 0), std::invalid_argument);
}

TEST(StringUtilities, ComparesAndCuts)
{
    EXPECT_FALSE(CStringUtilities::Compare(L"Abc", L"aBC", false));
    EXPECT_TRUE(CStringUtilities::Compare(L"Abc", L"aBC", true));
    EXPECT_FALSE(CStringUtilities::Compare(L"Ab", L"abc", true));
    EXPECT_TRUE(CStringUtilities::Compare({}, L"", true));
    EXPECT_EQ(CStringUtilities::ToLower(L"\u00C4Bc"), L"\u00E4bc");

    EXPECT_EQ(CStringUtilities::GetTextAfterLast(L"a/b/c", L'/'), L"c");
    // If the separator is missing, the whole text comes back.
    EXPECT_EQ(CStringUtilities::GetTextAfterLast(L"abc", L'/'), L"abc");
    EXPECT_EQ(CStringUtilities::GetTextBeforeFirst(L"a::b::c", L"::"), L"a");
    EXPECT_EQ(CStringUtilities::GetTextBeforeFirst(L"abc", L'/'), L"abc");
    EXPECT_EQ(CStringUtilities::ReplaceFirst(L"{0} {0}", L"{0}", L"x"), L"x {0}");
    EXPECT_EQ(CStringUtilities::ReplaceFirst(L"abc", L"{0}", L"x"), L"abc");
}

TEST(BinaryData, GrowsWithZerosAndSurvivesABadText)
{
    const std::uint8_t bytes[] = {1, 2, 3};
    CBinaryData data;
    data.SetHexString(L"AABB");
    // Append returns the old length, here 2, and the data is now AA BB 01 02 03. WriteAt then
    // overwrites the first byte.
    EXPECT_EQ(data.Append(bytes, 3), 2u);
    data.WriteAt(bytes, 1, 0);
    // The first pair is valid, but the bad second one must leave the old content whole.
    EXPECT_THROW(data.SetHexString(L"00ZZ"), std::runtime_error);
    EXPECT_EQ(data.GetHexString(), L"01BB010203");

    data.SetData(bytes, 1);
    // Writing at 3 when there is one byte fills positions 1 and 2 with zeros.
    data.WriteAt(bytes, 2, 3);
    EXPECT_EQ(data.GetHexString(), L"0100000102");
    data.SetHexString(L"");
    EXPECT_EQ(data.GetHexString(), L"");

    // The reversal applies to each append by itself: 1 2 is stored as 02 01, then 1 2 3 as 03 02
    // 01 behind it.
    CBinaryData reversing(CBinaryData::ByteOrder::Reversed);
    reversing.Append(bytes, 2);
    reversing.Append(bytes, 3);
    EXPECT_EQ(reversing.GetHexString(), L"0201030201");
}

} // namespace
