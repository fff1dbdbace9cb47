/*
 * Exercises reading and changing the parameter document of a child DTM, through a proxy for one
 * child and through the list of linked children. The fake child holds its document as text and can
 * be bent to refuse, fail or report something else. Mocked services lend children by system tag
 * and count the loans, which must be settled when the fixture goes. A write counts as done only if
 * the child reports the new address afterwards.
 */
#include "dtmbaselibrary/foundation/XMLLoader.h"
#include "dtmbaselibrary/HART/SlaveAddressInfo.h"
#include "dtmbaselibrary/model/DTMParameterDocumentImpl.h"
#include "dtmbaselibrary/model/DTMProxy.h"
#include "dtmbaselibrary/model/LinkedDTMListImpl.h"
#include "interfaces/TypeLibraries.h"
#include "platform/com/Bstr.h"
#include "platform/com/Dual.h"
#include "platform/com/Object.h"
#include "tests/support/Failure.h"
#include "tests/support/FrameMocks.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace testing;
using test::ErrorOf;

// Besides the two values that vary, the document holds a comment, an escaped ampersand, an umlaut
// and plain text, all of which a careless rewrite could lose.
std::wstring ChildDocument(const std::wstring& tag, const std::wstring& address)
{
    return L"<FDT xmlns='x-schema:DTMParameterSchema.xml' xmlns:fdt='x-schema:FDTDataTypesSchema.xml'>"
           L"<fdt:DtmDeviceType deviceTypeId='{6F1A2B3C-0000-4000-8000-000000000001}'>"
           L"<fdt:VersionInformation name='Dr\u00FCcker &amp; Co'/></fdt:DtmDeviceType><!-- kept -->"
           L"<DtmDevice fdt:tag='" +
           tag + L"'><BusInformation><SlaveAddress slaveAddress='" + address +
           L"' fdt:readAccess='1'/></BusInformation><fdt:ChannelReferences/>"
           L"<ExportedVariables>text</ExportedVariables></DtmDevice></FDT>";
}

std::wstring Address(const std::wstring& address)
{
    return L"<BusInformation><SlaveAddress slaveAddress='" + address + L"'/></BusInformation>";
}

// A Device DTM whose answers a test can bend.
class Child : public com::ObjectRoot, public com::Dual<IDtmParameter, kFdtLibrary>
{
public:
    using Interfaces = com::InterfaceMap<IDtmParameter>;

    STDMETHODIMP GetParameters(BSTR path, BSTR* out) override
    {
        EXPECT_EQ(com::View(path), L"FDT");
        return FAILED(readResult) ? readResult : com::ReturnText(out, document);
    }

    STDMETHODIMP SetParameters(BSTR path, BSTR text, VARIANT_BOOL* result) override
    {
        EXPECT_EQ(com::View(path), L"FDT");
        // Counted before the answer is chosen, so refused and failed writes count too.
        ++writes;
        onWrite();
        // The document changes only if both the answer and the HRESULT say success. A set
        // reportsInstead then replaces the text that was sent, which imitates a child that claims
        // success but stores something else.
        if (answer == VARIANT_TRUE && SUCCEEDED(writeResult))
            document = reportsInstead.empty() ? com::ToString(text) : reportsInstead;
        *result = answer;
        return writeResult;
    }

    // With hasParameters false the object still exists, but a query for its parameter interface
    // fails.
    bool OffersInterface(REFIID) const noexcept override { return hasParameters; }

    std::wstring document;
    std::wstring reportsInstead;
    bool hasParameters = true;
    HRESULT readResult = S_OK;
    HRESULT writeResult = S_OK;
    VARIANT_BOOL answer = VARIANT_TRUE;
    int writes = 0;
    std::function<void()> onWrite = [] {};
};

class ChildAccess : public Test
{
protected:
    ChildAccess()
    {
        ON_CALL(m_services, GetDTMForSystemTag).WillByDefault([this](const std::wstring& tag) -> com::Ptr<IUnknown> {
            // Without this check the lookup below would insert an empty entry for an unknown tag.
            // Nothing is lent in that case, so nothing is counted.
            if (!m_children.contains(tag))
                return nullptr;
            ++m_borrowed;
            return m_children[tag]->GetUnknown();
        });
        ON_CALL(m_services, ReleaseDTMForSystemTag).WillByDefault([this](const std::wstring&) {
            // Giving back more than was lent drives the count below zero and answers false.
            return --m_borrowed >= 0;
        });
        // Answers with m_order because the map would sort the children by tag and hide a wrong
        // order.
        ON_CALL(m_services, GetLinkedDTMs(std::wstring(L"parent"), std::wstring(L"channel"), _))
            .WillByDefault([this](auto&, auto&, std::vector<std::wstring>& tags) { tags = m_order; });
        m_list.SetTopology(&m_services);
    }

    // Proxies local to a test body are gone by now, but m_list is not, so a loan kept by the list
    // would show here.
    ~ChildAccess() override { EXPECT_EQ(m_borrowed, 0) << "every child is given back exactly once"; }

    Child& AddChild(const std::wstring& systemTag, const std::wstring& tag = L"PT-1")
    {
        m_order.push_back(systemTag);
        // A tag used again gets a fresh child in place of the old one, so a test can start over
        // with an unbent child.
        m_children[systemTag] = com::Make<Child>();
        m_children[systemTag]->document = ChildDocument(tag, L"3");
        return *m_children[systemTag];
    }

    void Refresh(const std::wstring& category = kHartBusCategory) { m_list.Refresh(L"parent", L"channel", category); }

    std::map<std::wstring, com::Ptr<Child>> m_children;
    std::vector<std::wstring> m_order;
    int m_borrowed = 0;
    NiceMock<test::MockContainerServices> m_services;
    CLinkedDTMListImpl m_list;
};

TEST_F(ChildAccess, AProxyBorrowsItsChildOnceAndOnlyWhenAsked)
{
    AddChild(L"a");
    CDTMProxy proxy(&m_services, L"a");
    EXPECT_EQ(m_borrowed, 0);

    proxy.LoadDTM();
    // Loading twice takes one loan, and releasing twice below gives back one.
    proxy.LoadDTM();
    EXPECT_EQ(m_borrowed, 1);

    proxy.ReleaseDTM();
    proxy.ReleaseDTM();
    EXPECT_EQ(m_borrowed, 0);

    // A released proxy can borrow again. This loan is left to the proxy's destructor, and the
    // fixture checks that it comes back.
    proxy.LoadDTM();
    EXPECT_EQ(m_borrowed, 1);
}

TEST_F(ChildAccess, ANewAddressLeavesTheRestOfTheChildsDocumentAsItWas)
{
    const Child& child = AddChild(L"a", L"{PT-1}");
    CDTMProxy proxy(&m_services, L"a");
    CSlaveAddressInfo info;
    proxy.GetBusInformation(info);
    EXPECT_EQ(info.GetSlaveAddress(), 3);

    info.SetSlaveAddress(12);
    proxy.SetBusInformation(info);

    // Where a namespace is declared again is the DOM's affair.
    const auto normal = [](const std::wstring& xml) {
        std::wstring text = GetXMLLoader().LoadFromString(xml, false).Xml();
        // Cuts each namespace declaration from its leading space to its closing quote. With the
        // space at position 2 and the quotes at 9 and 11, the ten characters from 2 to 11 go.
        for (std::size_t start; (start = text.find(L" xmlns")) != text.npos;)
            text.erase(start, text.find(L'"', text.find(L'"', start) + 1) + 1 - start);
        return text;
    };
    EXPECT_EQ(normal(child.document), normal(ChildDocument(L"{PT-1}", L"12")));
    // The comparison above is blind to namespaces, so the changed element's own is checked
    // separately.
    EXPECT_EQ(GetXMLLoader().LoadFromString(child.document, false).SelectOne(L"//SlaveAddress").NamespaceUri(),
              kParameterNamespace);
}

TEST_F(ChildAccess, AWriteThatTheChildDidNotTakeOverIsAnError)
{
    // In the last two rows the child reports success, and only reading the document back reveals
    // the failure. "Ignores it" still shows address 3 instead of 5, and "05" is not the text "5"
    // that was written.
    const struct
    {
        const char* name;
        void (*bend)(Child&);
        ErrorCode error;
    } kCases[] = {
        {"no interface", [](Child& c) { c.hasParameters = false; }, ErrorCode::InterfaceNotSupported},
        {"read fails", [](Child& c) { c.readResult = E_FAIL; }, ErrorCode::InvalidXmlFormat},
        {"refuses", [](Child& c) { c.answer = VARIANT_FALSE; }, ErrorCode::ParameterDocumentNotAccepted},
        {"write fails", [](Child& c) { c.writeResult = E_FAIL; }, ErrorCode::ParameterDocumentNotAccepted},
        {"ignores it", [](Child& c) { c.reportsInstead = c.document; }, ErrorCode::ParameterDocumentNotAccepted},
        {"reports 05", [](Child& c) { c.reportsInstead = ChildDocument(L"", L"05"); },
         ErrorCode::ParameterDocumentNotAccepted},
    };
    CSlaveAddressInfo info;
    info.SetSlaveAddress(5);
    for (const auto& c : kCases) {
        c.bend(AddChild(L"a"));
        // The proxy is a temporary, so its loan must be returned even though the call throws.
        EXPECT_EQ(ErrorOf([&] { CDTMProxy(&m_services, L"a").SetBusInformation(info); }), c.error) << c.name;
    }
    // No child was added under this tag, so the services return null.
    EXPECT_EQ(ErrorOf([&] { CDTMProxy(&m_services, L"b").SetBusInformation(info); }), ErrorCode::DtmNotInTopology);
}

TEST_F(ChildAccess, TheListKeepsTheFramesOrderAndLeavesOutUnreadableChildren)
{
    AddChild(L"z", L"{first}");
    // Sits between two readable children, so skipping it must neither end the refresh nor leave a
    // gap. It accounts for the one logged error.
    AddChild(L"m").hasParameters = false;
    AddChild(L"a", L"last");
    const LogCapture log;
    Refresh();

    ASSERT_EQ(m_list.GetCount(), 2);
    EXPECT_EQ(m_list.GetAt(0)->GetTag(), L"{first}");
    EXPECT_EQ(m_list.GetAt(1)->GetTag(), L"last");
    EXPECT_EQ(m_list.GetAt(1)->GetName(), L"Dr\u00FCcker & Co");
    EXPECT_THAT(m_list.GetAt(1)->GetBusInformation(), HasSubstr(LR"(slaveAddress="3" fdt:readAccess="1")"));
    EXPECT_EQ(log.Errors().size(), 1u);
    // The entries keep what was read and hold no child between calls.
    EXPECT_EQ(m_borrowed, 0);
    EXPECT_EQ(ErrorOf([&] { m_list.GetAt(2); }), ErrorCode::InvalidIndex);
    EXPECT_EQ(ErrorOf([&] { m_list.GetAt(-1); }), ErrorCode::InvalidIndex);
}

TEST_F(ChildAccess, ARefreshNeedsATopologyAndAKnownBusCategory)
{
    EXPECT_EQ(ErrorOf([] { CLinkedDTMListImpl().Refresh(L"", L"", kHartBusCategory); }), ErrorCode::NotInitialized);
    // With no children the category is never needed, so an unknown one passes. The same call fails
    // below once a child exists.
    EXPECT_NO_THROW(Refresh(L"unknown"));

    AddChild(L"a");
    Refresh();
    EXPECT_EQ(ErrorOf([&] { Refresh(L"unknown"); }), ErrorCode::ProtocolNotSupported);
    // The failed refresh leaves the list empty and does not bring back the entry read before.
    EXPECT_EQ(m_list.GetCount(), 0);
}

TEST_F(ChildAccess, AnEntryShowsWhatItsChildReports)
{
    Child& child = AddChild(L"a");
    Refresh();
    CLinkedDTM& entry = *m_list.GetAt(0);

    // The child will report another tag than before, and the entry must show it although the write
    // carried only an address.
    child.reportsInstead = ChildDocument(L"renamed", L"7");
    entry.SetBusInformation(Address(L"7"));
    EXPECT_EQ(entry.GetTag(), L"renamed");
    // The text passed in had no readAccess, so this attribute comes from the child's document.
    EXPECT_THAT(entry.GetBusInformation(), HasSubstr(LR"(slaveAddress="7" fdt:readAccess="1")"));

    // The child goes on reporting 7, so writing 8 fails and the entry keeps the last address the
    // child confirmed.
    EXPECT_EQ(ErrorOf([&] { entry.SetBusInformation(Address(L"8")); }), ErrorCode::ParameterDocumentNotAccepted);
    EXPECT_THAT(entry.GetBusInformation(), HasSubstr(LR"(slaveAddress="7")"));
}

TEST_F(ChildAccess, AnEntryOutlivesAClearThatItsOwnWriteSetsOff)
{
    Child& child = AddChild(L"a");
    Refresh();
    // A weak pointer, so that the test itself does not keep the entry alive and spoil the check.
    const std::weak_ptr<CLinkedDTM> entry = m_list.GetAt(0);
    child.onWrite = [&] {
        // Drops the list's share while SetBusInformation is still running on the entry, which must
        // not be destroyed under its own call.
        m_list.Clear();
        EXPECT_FALSE(entry.expired());
    };
    m_list.GetAt(0)->SetBusInformation(Address(L"7"));
    // Proves that the hook, and with it the check inside, ran at all.
    EXPECT_EQ(child.writes, 1);
}

TEST_F(ChildAccess, BusInformationWithoutAnAddressNeverReachesTheChild)
{
    const Child& child = AddChild(L"a");
    Refresh();
    // One text has the right root but no address, the other a foreign root. Both must be turned
    // down before anything is written.
    for (const wchar_t* text : {L"<BusInformation/>", L"<Other/>"}) {
        EXPECT_EQ(ErrorOf([&] { m_list.GetAt(0)->SetBusInformation(text); }), ErrorCode::InvalidArgument) << text;
    }
    EXPECT_EQ(child.writes, 0);
}

} // namespace
