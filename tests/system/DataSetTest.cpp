/*
 * Plays the frame's part against a DTM to check how it keeps its settings, its tag and its
 * channel's tag. Several tests change something, save it and open the saved bytes in a second DTM,
 * so that a value counts as kept only if it comes back from storage. Others damage the bytes,
 * refuse the lock or send requests that must be turned down, and then look for what must not have
 * changed. The frame's recorded events tell whether the DTM asked for a save or reported an error.
 */
#include "tests/system/AskText.h"

#include <gmock/gmock.h>

#include <ocidl.h>

#include <algorithm>

namespace {

using frame::AttributeValue;
using frame::Call;
using test::AskText;
using test::Replaced;
using test::TagOf;

using DataSetTest = test::ProductTest;

// Each value differs from its default (COM1, Direct, 5, Primary Master, 1, 0 and 63), so a setting
// that gets lost shows up as a mismatch.
const test::Settings kChangedSettings{
    {L"Port", L"COM12"}, {L"AccessMode", L"Emulated"}, {L"Preambles", L"20"},      {L"Master", L"Secondary Master"},
    {L"Retries", L"3"},  {L"ScanStartAddress", L"2"},  {L"ScanEndAddress", L"15"},
};

// Copies kChangedSettings only for its keys and overwrites each value with the DTM's answer, so
// that the result compares with it as a whole.
test::Settings SettingsOf(const test::ProductDtm& dtm)
{
    test::Settings settings = kChangedSettings;
    for (auto& [key, value] : settings)
        value = dtm.Get(key);
    return settings;
}

std::wstring ChannelParameters(const frame::Frame& dtm)
{
    com::Bstr parameters;
    dtm.Channel()->GetChannelParameters(com::Bstr(L"FDT"), com::Bstr(frame::kHartProtocol), parameters.Put());
    return parameters.ToString();
}

// The flag starts as false, so a call that fails without writing it counts as a refusal.
bool SetChannelParameters(const frame::Frame& dtm, std::wstring_view parameters)
{
    VARIANT_BOOL accepted = VARIANT_FALSE;
    dtm.Channel()->SetChannelParameters(com::Bstr(L"FDT"), com::Bstr(frame::kHartProtocol), com::Bstr(parameters),
                                        &accepted);
    return accepted;
}

// The tag is put in as markup, so the caller has to escape it.
std::wstring WithTag(const std::wstring& document, const std::wstring& tag)
{
    return Replaced(document, L"tag=\"" + AttributeValue(document, L"tag") + L"\"", L"tag=\"" + tag + L"\"");
}

TEST_F(DataSetTest, DefaultPortIsTheFirstThatTheSystemKnows)
{
    auto& dtm = NewDtm();
    EXPECT_EQ(AskText(dtm, &IGeneralComponentsDelegate::GetComPort), L"COM1");

    // A name that is no setting is no error: the call succeeds and hands back a null string.
    com::Bstr unknown(L"stale");
    EXPECT_EQ(dtm.Delegate()->GetValue(com::Bstr(L"Parity"), unknown.Put()), S_OK);
    EXPECT_EQ(unknown.Get(), nullptr);
}

TEST_F(DataSetTest, TagSettingsAndChannelTagSurviveSaveAndLoad)
{
    auto& dtm = NewDtm();
    ASSERT_TRUE(dtm.SetParameters(WithTag(dtm.GetParameters(), L"Modem &amp; \u00DC {1}")));
    ASSERT_TRUE(SetChannelParameters(dtm, WithTag(ChannelParameters(dtm), L"LOOP-7")));
    // Last, so that nothing but the save itself takes them into the data set.
    dtm.Set(kChangedSettings);
    const frame::Bytes saved = dtm.Save();

    auto& stored = StoredDtm(saved);
    EXPECT_EQ(TagOf(stored), L"Modem & \u00DC {1}");
    EXPECT_EQ(SettingsOf(stored), kChangedSettings);
    EXPECT_EQ(AttributeValue(ChannelParameters(stored), L"tag"), L"LOOP-7");
    // Loading and saving again must give the same bytes, so nothing in them may depend on the
    // moment of the save.
    EXPECT_EQ(stored.Save(), saved);
    EXPECT_EQ(stored.Events().Count(Call::OnParameterChanged), 0u) << "Nothing has changed since the load";
    EXPECT_EQ(NewDtm().Get(L"Preambles"), L"5");
}

TEST_F(DataSetTest, SizeCoversSettingsThatAreNotStoredYet)
{
    auto& dtm = NewDtm();
    // Stores the default port. The 500 characters set next are not stored yet, so a size taken
    // from the stored data would be too small.
    dtm.Save();
    dtm.Set({{L"Port", std::wstring(500, L'C')}});

    ULARGE_INTEGER size{};
    ASSERT_EQ(dtm.DtmAs<IPersistStreamInit>()->GetSizeMax(&size), S_OK);
    EXPECT_EQ(size.QuadPart, dtm.Save().size());
    EXPECT_EQ(CreateDtm().DtmAs<IPersistStreamInit>()->GetSizeMax(&size), S_OK) << "Also without a device type";
}

TEST_F(DataSetTest, ApplyingSettingsHasTheFrameSaveUnlessItRefusesTheLock)
{
    auto& dtm = NewDtm();
    dtm.Set(kChangedSettings);
    dtm.GetContainer().Refuse(Call::LockDataSet);
    EXPECT_EQ(dtm.Delegate()->SendSaveRequest(), S_OK);
    EXPECT_EQ(dtm.Events().Count(Call::SaveRequest), 0u);

    dtm.GetContainer().Agree(Call::LockDataSet);
    EXPECT_EQ(dtm.Delegate()->SendSaveRequest(), S_OK);
    EXPECT_FALSE(dtm.GetContainer().IsLocked());
    // Opened from the frame's project and not from a save made here, so that only the requested
    // save can satisfy this.
    EXPECT_EQ(SettingsOf(StoredDtm(dtm.Project())), kChangedSettings);
}

TEST_F(DataSetTest, FailedLoadLeavesTheSettingsAlone)
{
    auto& dtm = NewDtm();
    dtm.Set(kChangedSettings);
    frame::Bytes cut = dtm.Save();
    // With four bytes missing the load has to fail, and the port must not have become COM12 on the
    // way.
    cut.resize(cut.size() - 4);

    auto& broken = CreateDtm();
    EXPECT_EQ(broken.Load(cut), E_FAIL);
    EXPECT_EQ(broken.Get(L"Port"), L"COM1");
}

TEST_F(DataSetTest, UnreadableSettingsAreReportedAndKeptUntilNewOnesAreApplied)
{
    auto& writer = NewDtm();
    writer.Set(kChangedSettings);
    frame::Bytes later = writer.Save();
    // The mark is UTF-16 text somewhere among the bytes, so the search goes byte by byte. The
    // projection is needed because std::uint8_t and std::byte do not compare.
    const auto formatMark = std::as_bytes(std::span(std::wstring_view(L"HARTSettings1")));
    const auto found = std::ranges::search(later, formatMark, {}, [](std::uint8_t byte) { return std::byte{byte}; });
    ASSERT_FALSE(found.empty());
    // The range points into the saved bytes themselves. Changing the low byte of the H makes the
    // mark read XARTSettings1.
    found.front() = 'X';

    auto& dtm = StoredDtm(later);
    EXPECT_EQ(dtm.Get(L"Preambles"), L"5");
    // Falling back to the defaults must not count as a change, or the frame would have a reason to
    // save over the unread data.
    EXPECT_EQ(dtm.DtmAs<IPersistStreamInit>()->IsDirty(), S_FALSE);
    ASSERT_TRUE(dtm.SetCommunication() && dtm.ReleaseCommunication());
    EXPECT_THAT(dtm.Events().Arguments(Call::OnErrorMessage, 1),
                testing::ElementsAre(testing::HasSubstr(L"cannot be read")));
    // The unread bytes are written back as they came. Only the change below replaces them with
    // readable settings.
    EXPECT_EQ(dtm.Save(), later);

    dtm.Set({{L"Retries", L"2"}});
    auto& repaired = StoredDtm(dtm.Save());
    EXPECT_EQ(repaired.Get(L"Retries"), L"2");
    EXPECT_EQ(repaired.Events().Count(Call::OnErrorMessage), 0u);
}

TEST_F(DataSetTest, ProjectOfAnotherVersionLoadsAndIsSavedAgainOnce)
{
    const std::wstring information = NewDtm().GetInformation();
    // Puts 0. in front of the version, so 1.2 would become 0.1.2, while name and vendor still
    // match.
    const std::wstring older = Replaced(information, L"HART Communication\" vendor=\"Velmora GmbH\" version=\"",
                                        L"HART Communication\" vendor=\"Velmora GmbH\" version=\"0.");
    auto& writer = NewDtm({.deviceType = older});
    writer.Set(kChangedSettings);

    auto& dtm = StoredDtm(writer.Save());
    EXPECT_EQ(dtm.Events().Count(Call::SaveRequest), 1u);
    EXPECT_EQ(AttributeValue(dtm.GetParameters(), L"dataSetState"), L"validModified");
    EXPECT_FALSE(dtm.GetContainer().IsLocked());
    EXPECT_EQ(SettingsOf(StoredDtm(dtm.Project())), kChangedSettings);

    // A later change and a cycle of communication must not bring a second request, so the count
    // stays at 1.
    dtm.Set({{L"Port", L"COM1"}});
    ASSERT_TRUE(dtm.SetCommunication() && dtm.ReleaseCommunication());
    EXPECT_EQ(dtm.Events().Count(Call::SaveRequest), 1u);
}

TEST_F(DataSetTest, RefusesExportedVariablesAndForeignChannelParameters)
{
    auto& dtm = NewDtm();
    // The new tag comes in the same document as the element that is refused, so the old tag below
    // proves that no part was taken over.
    EXPECT_FALSE(dtm.SetParameters(
        Replaced(WithTag(dtm.GetParameters(), L"NEW"), L"</DtmDevice>", L"<ExportedVariables/></DtmDevice>")));
    EXPECT_EQ(TagOf(dtm), L"HART Communication");
    EXPECT_FALSE(SetChannelParameters(dtm, Replaced(ChannelParameters(dtm), L"<FDTBasicChannel", L"<FDTChannel")));
}

// ---- The tag as a data item ----

std::wstring ItemDocument(const std::wstring& content)
{
    return L"<FDT xmlns='x-schema:DTMItemListSchema.xml' xmlns:fdt='x-schema:FDTDataTypesSchema.xml'>" + content +
           L"</FDT>";
}

std::wstring Selection(const std::wstring& id)
{
    return ItemDocument(L"<DtmItemSelectionList><DtmItemSelection fdt:id='" + id + L"'/></DtmItemSelectionList>");
}

std::wstring Item(const std::wstring& id, const std::wstring& data = L"<fdt:StringData string='A&amp;B'/>")
{
    return ItemDocument(L"<DtmItemList><DtmItem fdt:id='" + id + L"'><fdt:Variant>" + data +
                        L"</fdt:Variant></DtmItem></DtmItemList>");
}

TEST_F(DataSetTest, TagItemIsListedReadAndWritten)
{
    using Items = IDtmSingleInstanceDataAccess;
    auto& dtm = NewDtm();
    EXPECT_EQ(AttributeValue(AskText(dtm, &Items::GetItemList), L"name"), L"TAG");

    const std::wstring read = AskText(dtm, &Items::Read, Selection(L"1"));
    EXPECT_EQ(AttributeValue(read, L"string"), L"HART Communication");
    // Times compare as text because they begin with the year. The length of 19 characters then
    // rules out a fraction or a time zone.
    EXPECT_GT(AttributeValue(read, L"time"), L"2020");
    EXPECT_EQ(AttributeValue(read, L"time").size(), std::wstring_view(L"2004-12-01T18:01:01").size());

    EXPECT_EQ(AttributeValue(AskText(dtm, &Items::Write, Item(L"1")), L"string"), L"A&B");
    EXPECT_EQ(TagOf(StoredDtm(dtm.Project())), L"A&B");
    EXPECT_FALSE(dtm.GetContainer().IsLocked());

    dtm.Events().Clear();
    AskText(dtm, &Items::Write, Item(L"1"));
    EXPECT_EQ(dtm.Events().Count(Call::SaveRequest), 0u) << "The same text is no change";
}

TEST_F(DataSetTest, BadItemRequestsAreAnsweredWithAnErrorAndChangeNothing)
{
    using Items = IDtmSingleInstanceDataAccess;
    auto& dtm = NewDtm();
    const auto error = [&](auto method, const std::wstring& request) {
        const std::wstring answer = AskText(dtm, method, request);
        EXPECT_GT(AttributeValue(answer, L"time"), L"2020");
        return AttributeValue(answer, L"itemErrorDescription");
    };

    for (const std::wstring& request : {Selection(L"2"), std::wstring(L"<FDT"), std::wstring()})
        EXPECT_EQ(error(&Items::Read, request), L"invalidValue") << request;
    for (const std::wstring& request : {Item(L"2"), Item(L"1", L"<fdt:NumberData number='1'/>"), std::wstring(L"<FDT")})
        EXPECT_EQ(error(&Items::Write, request), L"invalidValue") << request;
    EXPECT_FALSE(dtm.GetContainer().IsLocked());

    // The next request is valid, so only the missing lock can be the reason for its refusal.
    dtm.GetContainer().Refuse(Call::LockDataSet);
    EXPECT_EQ(error(&Items::Write, Item(L"1")), L"noLock");
    EXPECT_EQ(TagOf(dtm), L"HART Communication");
}

} // namespace
