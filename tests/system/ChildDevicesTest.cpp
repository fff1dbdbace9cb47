/*
 * Runs the product against simulated child DTMs and checks which child counts as current, how tag
 * and address edits reach a child, and how an address list keeps up with the topology. A test
 * attaches children, acts through the delegate or the channel, and then reads the child's own tag
 * and address or the frame's event log. AddressList takes the place of the address dialog and
 * records the rows it is handed. Error messages are compared as well, because some failures are
 * reported to the frame and others only returned.
 */
#include "interfaces/Quelview.h"
#include "interfaces/Satellite.h"
#include "platform/com/Variant.h"
#include "tests/system/AskText.h"

#include <gmock/gmock.h>

namespace {

using com::Bstr;
using frame::Call;
using test::AskText;
using testing::ElementsAre;
using testing::IsEmpty;

// Joins each row into one string, so that a whole list can be compared at once. The init call
// empties it, so a refresh that skipped the init would show up as doubled rows.
class AddressList : public com::ObjectRoot, public com::Dual<IEditDTMAddrDialog, kQuelviewLibrary>
{
public:
    using Interfaces = com::InterfaceMap<IEditDTMAddrDialog, IDispatch>;

    STDMETHODIMP InitChildDTMPropList() override
    {
        rows.clear();
        return S_OK;
    }

    STDMETHODIMP SetChildDTMProp(BSTR address, BSTR tag, BSTR deviceType, BSTR manufacturer) override
    {
        rows.push_back(com::ToString(address) + L"|" + tag + L"|" + deviceType + L"|" + manufacturer);
        return S_OK;
    }

    // The list update has to succeed even though these answer E_NOTIMPL.
    STDMETHODIMP SetEditDTMAddrCallback(IDispatch*, IDispatch*) override { return E_NOTIMPL; }
    STDMETHODIMP EnableControls(long) override { return E_NOTIMPL; }
    STDMETHODIMP EnablePrivateDialogs(long) override { return E_NOTIMPL; }

    std::vector<std::wstring> rows;
};

class ChildDevicesTest : public test::ProductTest
{
protected:
    // Name and vendor are the same for every child, so tests tell children apart by system tag,
    // tag and address. The check is an EXPECT because an ASSERT cannot be used in a function that
    // returns a value.
    com::Ptr<frame::DeviceDtm> Attach(const std::wstring& systemTag, const std::wstring& tag, int address)
    {
        auto child = com::Make<frame::DeviceDtm>(frame::DeviceDescription{
            .systemTag = systemTag, .tag = tag, .address = address, .name = L"Type", .vendor = L"Maker"});
        EXPECT_TRUE(dtm.AttachChild(child));
        return child;
    }

    // Type and Maker repeat what Attach gave the child, which leaves the old address and the tag
    // to decide whether a row matches.
    HRESULT ChangeAddress(short from, const wchar_t* tag, short to)
    {
        return dtm.Delegate()->ChangeChildDTMAddr(from, Bstr(tag), Bstr(L"Type"), Bstr(L"Maker"), to);
    }

    std::vector<std::wstring> Errors() const { return dtm.Events().Arguments(Call::OnErrorMessage, 1); }

    void TearDown() override
    {
        // Children handed out by the container must all have been given back, so a leaked one
        // fails a test whose own checks passed.
        EXPECT_EQ(dtm.GetContainer().ChildrenOnLoan(), 0);
        ProductTest::TearDown();
    }

    test::ProductDtm& dtm = NewDtm();
};

TEST_F(ChildDevicesTest, NewChildBecomesCurrentAndGetsTheAddressDialogUnlessTheModemIsBound)
{
    short address = -1;
    // Without a child there is no current device to ask about.
    EXPECT_EQ(dtm.Delegate()->GetDeviceDtmAddress(&address), E_FAIL);

    Attach(L"A", L"PT-101", 0);
    Attach(L"B", L"TT-202", 5);
    ASSERT_TRUE(dtm.SetCommunication());
    Attach(L"C", L"FT-303", 9);

    const auto requests = dtm.Events().Arguments(Call::OpenActiveXControlRequest, 1);
    // A and B each opened the dialog. C came after the modem was bound, so it opened none and B
    // stayed current.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(frame::AttributeValue(requests[1], L"functionId"), L"5");
    EXPECT_EQ(AskText(dtm, &IGeneralComponentsDelegate::GetDeviceDtmSystemTag), L"B");
    EXPECT_EQ(AskText(dtm, &IGeneralComponentsDelegate::GetDeviceDtmTag), L"TT-202");
    EXPECT_EQ(dtm.Delegate()->GetDeviceDtmAddress(&address), S_OK);
    EXPECT_EQ(address, 5);
    // C is attached but never became current, and an edit that names it is refused.
    EXPECT_EQ(dtm.Delegate()->SetDeviceDtmAddress(Bstr(L"C"), 1), E_FAIL);

    ASSERT_TRUE(dtm.DetachChild(L"B"));
    // Losing the current child leaves none; A does not take its place.
    EXPECT_EQ(dtm.Delegate()->GetDeviceDtmAddress(&address), E_FAIL);
}

TEST_F(ChildDevicesTest, SettingTagOrAddressKeepsWhatTheChildChangedMeanwhile)
{
    const auto child = Attach(L"A", L"PT-101", 0);
    // The address moves by another route than the delegate's setters, so a tag change that wrote
    // back remembered values would return it to 0.
    ASSERT_EQ(ChangeAddress(0, L"PT-101", 4), S_OK);
    EXPECT_EQ(dtm.Delegate()->SetDeviceDtmTag(Bstr(L"A"), Bstr(L"NEW")), S_OK);
    EXPECT_EQ(child->Tag() + L"@" + child->Address(), L"NEW@4");

    // SetDeviceDtmTag would refuse a brace, but a tag that the child chose itself must survive an
    // address change.
    child->SetDocument(test::Replaced(child->Document(), L"NEW", L"{OWN}"));
    EXPECT_EQ(dtm.Delegate()->SetDeviceDtmAddress(Bstr(L"A"), 63), S_OK);
    EXPECT_EQ(child->Tag() + L"@" + child->Address(), L"{OWN}@63");
}

TEST_F(ChildDevicesTest, OnlyHartTagsAndByteAddressesReachTheChild)
{
    const auto child = Attach(L"A", L"PT-101", 3);
    // The first is exactly eight characters long, the second needs escaping in XML, and the empty
    // tag is allowed too.
    for (const wchar_t* tag : {L"AB_12345", L"az <&'\"", L""}) {
        EXPECT_EQ(dtm.Delegate()->SetDeviceDtmTag(Bstr(L"A"), Bstr(tag)), S_OK) << tag;
        EXPECT_EQ(child->Tag(), tag);
    }

    // The accepted tags above have called SetParameters, so the log must be emptied before the
    // count below means anything.
    child->Events().Clear();
    // Nine characters are one too many. The backquote and the brace lie directly before a and
    // after z, so the lower-case range is tested at both edges.
    for (const wchar_t* tag : {L"123456789", L"`", L"{", L"~", L"\t", L"\u00C4", L"\u0141"})
        EXPECT_EQ(dtm.Delegate()->SetDeviceDtmTag(Bstr(L"A"), Bstr(tag)), E_FAIL) << tag;
    for (const short address : {-1, 256})
        EXPECT_EQ(dtm.Delegate()->SetDeviceDtmAddress(Bstr(L"A"), address), E_FAIL);
    // The child's tag is empty since the loop above, so this row matches and only the 256 can be
    // the reason for failure.
    EXPECT_EQ(ChangeAddress(3, L"", 256), E_FAIL);
    EXPECT_EQ(child->Events().Count(Call::SetParameters), 0u);
}

TEST_F(ChildDevicesTest, RefusalOfTheChildIsAFailure)
{
    Attach(L"A", L"PT-101", 3)->Refuse(Call::SetParameters);
    EXPECT_EQ(dtm.Delegate()->SetDeviceDtmTag(Bstr(L"A"), Bstr(L"NEW")), E_FAIL);
    EXPECT_EQ(dtm.Delegate()->SetDeviceDtmAddress(Bstr(L"A"), 4), E_FAIL);
    EXPECT_EQ(ChangeAddress(3, L"PT-101", 7), E_FAIL);
    // Three calls failed, but only the change by row leaves a message.
    EXPECT_THAT(Errors(), ElementsAre(L"Child DTM rejected the change on address, Child tag is PT-101, "
                                      L"old address is 3, new address is 7"));
}

TEST_F(ChildDevicesTest, AddressChangeFindsItsChildByTheWholeRow)
{
    const auto first = Attach(L"A", L"PT-101", 0);
    const auto second = Attach(L"B", L"PT-102", 0);
    // The tag is compared with its case, and the old address must fit as well. Both children are
    // at 0, so in the third call the tag alone picks the second one.
    EXPECT_EQ(ChangeAddress(0, L"pt-102", 7), E_FAIL);
    EXPECT_EQ(ChangeAddress(1, L"PT-102", 7), E_FAIL);
    EXPECT_EQ(ChangeAddress(0, L"PT-102", 7), S_OK);
    EXPECT_EQ(first->Address() + L" " + second->Address(), L"0 7");
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(ChildDevicesTest, AddressListFollowsTheTopologyUntilItIsReleased)
{
    Attach(L"A", L"PT-101", 0);
    Attach(L"B", L"TT-202", 12);
    const auto nameless = Attach(L"C", L"FT-303", 2);
    // With its name attribute renamed, this child is left out of the list altogether.
    nameless->SetDocument(test::Replaced(nameless->Document(), L" name=", L" label="));

    const auto list = com::Make<AddressList>();
    ASSERT_EQ(dtm.Delegate()->UpdateEditChildDTMAddrDlg(list.Get()), S_OK);
    EXPECT_THAT(list->rows, ElementsAre(L"0|PT-101|Type|Maker", L"12|TT-202|Type|Maker"));

    // The frame still lists the child while it tells the channel.
    ASSERT_TRUE(dtm.DetachChild(L"A"));
    // The refresh must therefore drop the departing child itself, without the dialog asking again.
    EXPECT_THAT(list->rows, ElementsAre(L"12|TT-202|Type|Maker"));

    VARIANT_BOOL served = VARIANT_FALSE;
    dtm.DtmAs<IDTMBaseServices>()->SetItem(Bstr(L"ReleaseEditDTMAddrDialog"), com::Variant(), &served);
    ASSERT_TRUE(dtm.DetachChild(L"B"));
    // The row of B is stale on purpose: after the release the list is no longer updated.
    EXPECT_EQ(list->rows.size(), 1u);

    Attach(L"D", L"LT-404", 3);
    // A child that cannot be fetched fails the whole update.
    dtm.GetContainer().Fail(Call::GetDtmForSystemTag);
    EXPECT_TRUE(FAILED(dtm.Delegate()->UpdateEditChildDTMAddrDlg(list.Get())));
}

TEST_F(ChildDevicesTest, AChildWithoutAnAddressIsListedAtZeroAndCanBeGivenOne)
{
    const std::pair<const wchar_t*, const wchar_t*> kCases[] = {
        {L"no SlaveAddress", L"<BusInformation></BusInformation>"},
        {L"no slaveAddress", L"<BusInformation><SlaveAddress/></BusInformation>"},
        {L"an empty slaveAddress", L"<BusInformation><SlaveAddress slaveAddress=''/></BusInformation>"},
        {L"no BusInformation", L""},
    };
    Attach(L"A", L"PT-101", 5);
    for (const auto& [what, busInformation] : kCases) {
        SCOPED_TRACE(testing::PrintToString(what));
        // Not made by Attach, because its document has to be altered before the product sees it.
        const auto child = com::Make<frame::DeviceDtm>(
            frame::DeviceDescription{.systemTag = L"B", .tag = L"TT-202", .name = L"Type", .vendor = L"Maker"});
        child->SetDocument(test::Replaced(
            child->Document(), L"<BusInformation><SlaveAddress slaveAddress='0'/></BusInformation>", busInformation));
        ASSERT_TRUE(dtm.AttachChild(child));

        // Starts at -1, so a 0 afterwards must have been written by the call.
        short address = -1;
        EXPECT_EQ(dtm.Delegate()->GetDeviceDtmAddress(&address), S_OK);
        EXPECT_EQ(address, 0);
        const auto list = com::Make<AddressList>();
        ASSERT_EQ(dtm.Delegate()->UpdateEditChildDTMAddrDlg(list.Get()), S_OK);
        EXPECT_THAT(list->rows, ElementsAre(L"5|PT-101|Type|Maker", L"0|TT-202|Type|Maker"));

        // The row shown with 0 must be found by 0, and the missing parts of the document must be
        // created to hold the 7.
        EXPECT_EQ(ChangeAddress(0, L"TT-202", 7), S_OK);
        EXPECT_EQ(child->Address(), L"7");
        EXPECT_THAT(Errors(), IsEmpty());
        ASSERT_TRUE(dtm.DetachChild(L"B"));
    }
}

TEST_F(ChildDevicesTest, FrameAssignsAddressesAndHearsOfThoseThatAreNone)
{
    // 4294967297 is 2^32 + 1 and would become 1 if cut to 32 bits. An empty address changes
    // nothing and is not reported, while a leading blank and plus sign are accepted.
    const struct
    {
        std::wstring given;
        std::wstring afterwards;
        bool reported;
    } kCases[] = {
        {L"0", L"0", false}, {L"", L"9", false},          {L"256", L"9", true},
        {L"-1", L"9", true}, {L"x", L"9", true},          {L"7x", L"9", true},
        {L" ", L"9", true},  {L"4294967297", L"9", true}, {L" +255", L"255", false},
    };
    const auto child = Attach(L"A", L"PT-101", 9);
    const std::wstring document = child->Document();

    for (const auto& [given, afterwards, reported] : kCases) {
        SCOPED_TRACE(testing::PrintToString(given));
        // Puts the child back to address 9, so that no case builds on the one before.
        child->SetDocument(document);
        dtm.Events().Clear();
        Bstr answer;
        // The first Device has no system tag and must not keep the second from being handled.
        dtm.ChannelAs<IFdtChannelSubTopology2>()->SetChildrenAddresses(
            Bstr(L"<FDT xmlns='x-schema:DTMDeviceListSchema.xml' xmlns:fdt='x-schema:FDTDataTypesSchema.xml'>"
                 L"<DeviceList><Device/><Device fdt:systemTag='A'><BusAddress fdt:busAddress='" +
                 given + L"'/></Device></DeviceList></FDT>"),
            answer.Put());

        EXPECT_EQ(child->Address(), afterwards);
        const std::wstring message =
            L"Child DTM rejected the change on address, Child systag is A, new address is " + given;
        // The message quotes the address as it was given, and the vector holds it once or not at
        // all.
        EXPECT_EQ(Errors(), std::vector(reported ? 1 : 0, message));
    }
}

} // namespace
