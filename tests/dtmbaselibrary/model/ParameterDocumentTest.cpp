#include "dtmbaselibrary/foundation/LanguageSupport.h"
#include "dtmbaselibrary/foundation/XMLLoader.h"
#include "dtmbaselibrary/HART/SlaveAddressInfo.h"
#include "dtmbaselibrary/model/DTMParameterDocumentImpl.h"
#include "dtmbaselibrary/model/IParameterDocumentOwner.h"
#include "interfaces/Satellite.h"
#include "interfaces/TypeLibraries.h"
#include "platform/com/Bstr.h"
#include "platform/com/Dual.h"
#include "platform/com/Object.h"
#include "tests/support/Failure.h"
#include "tests/support/FrameMocks.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace testing;

constexpr wchar_t kProtocols[] = L"<FDT xmlns:fdt='x-schema:FDTDataTypesSchema.xml'><fdt:BusCategories>"
                                 L"<fdt:BusCategory busCategory='B'/><fdt:BusCategory busCategory='A'/>"
                                 L"</fdt:BusCategories></FDT>";

std::wstring Document(const std::wstring& content)
{
    return L"<FDT xmlns='x-schema:DTMParameterSchema.xml' xmlns:fdt='x-schema:FDTDataTypesSchema.xml'>" + content +
           L"</FDT>";
}

std::vector<std::wstring> ChildNames(const CXmlNode& parent)
{
    std::vector<std::wstring> names;
    for (const CXmlNode& child : parent.ChildElements())
        names.push_back(child.Name());
    return names;
}

class Channel : public com::ObjectRoot,
                public com::Dual<IFdtChannel, kFdtLibrary>,
                public com::Dual<IChannelConfiguration, kSatelliteLibrary>
{
public:
    using Interfaces = com::InterfaceMap<IFdtChannel, IChannelConfiguration>;

    Channel(std::wstring path, long flags, std::wstring protocols)
        : m_path(std::move(path)), m_flags(flags), m_protocols(std::move(protocols))
    {}

    STDMETHODIMP GetChannelPath(BSTR* path) override { return com::ReturnText(path, m_path); }
    STDMETHODIMP GetChannelFlags(long* flags) override { return com::Return(flags, m_flags); }
    STDMETHODIMP GetSupportedProtocolsXML(BSTR* xml) override { return com::ReturnText(xml, m_protocols); }

    STDMETHODIMP GetChannelParameters(BSTR, BSTR, BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP SetChannelParameters(BSTR, BSTR, BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP SetParameterXML(BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP GetParameterXML(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP IsChannelProtected(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP GetChannelId(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP SetChannelId(BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP GetChannelTag(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP SetChannelTag(BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP AddSupportedProtocol(BSTR, BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP Reserved1(long, long, long, long, long) override { return E_NOTIMPL; }
    STDMETHODIMP Reserved2(long, long) override { return E_NOTIMPL; }

private:
    std::wstring m_path;
    long m_flags;
    std::wstring m_protocols;
};

class Channels : public com::ObjectRoot, public com::Dual<IFdtChannelCollection, kFdtLibrary>
{
public:
    using Interfaces = com::InterfaceMap<IFdtChannelCollection>;

    STDMETHODIMP get_Item(VARIANT* index, IFdtChannel** out) override { return items.at(index->lVal - 1).CopyTo(out); }
    STDMETHODIMP get_Count(long* count) override { return com::Return(count, static_cast<long>(items.size())); }
    STDMETHODIMP get__NewEnum(IUnknown**) override { return E_NOTIMPL; }

    std::vector<com::Ptr<IFdtChannel>> items;
};

class OwnParameterDocument : public Test, public IParameterDocumentOwner
{
protected:
    OwnParameterDocument() { m_document.Init(this); }

    IDTMStatus& GetStatus() override { return m_status; }
    IDTMBaseCallback& GetCallback() override { return m_callback; }
    bool IsDataSetDirty() override { return m_dirty; }
    CDeviceType& GetDeviceType() override { return m_deviceType; }
    com::Ptr<IFdtChannelCollection> GetChannelCollection() override { return m_channels; }

    void AddChannel(const std::wstring& path, long flags, const std::wstring& protocols)
    {
        m_channels->items.push_back(com::Make<Channel>(path, flags, protocols));
    }

    // The document as a frame reads it.
    CXmlDocument Fetch() { return GetXMLLoader().LoadFromString(m_document.GetParameters(), false); }

    NiceMock<test::MockDTMStatus> m_status;
    NiceMock<test::MockDTMBaseCallback> m_callback;
    bool m_dirty = false;
    CDeviceType m_deviceType{Document(L"<fdt:DtmDeviceType><fdt:VersionInformation name='Modem'/></fdt:DtmDeviceType>"),
                             &m_status};
    com::Ptr<Channels> m_channels = com::Make<Channels>();
    CDTMParameterDocumentImpl m_document;
};

TEST_F(OwnParameterDocument, FollowsTheDtmAtEveryRequest)
{
    CXmlDocument document = Fetch();
    EXPECT_EQ(document.SelectValue(L"/FDT/@fdt:storageState"), L"persistent");
    EXPECT_FALSE(document.SelectOne(L"//@fdt:modifiedInDevice|//fdt:ChannelReferences"));

    m_dirty = true;
    ON_CALL(m_status, GetDataSetState).WillByDefault(Return(DataSetState::ValidModified));
    ON_CALL(m_status, IsFdtVersion121).WillByDefault(Return(true));
    ON_CALL(m_status, GetIsModifiedInDevice).WillByDefault(Return(true));
    ON_CALL(m_callback, Callback_GetTag).WillByDefault(Return(L"{a<'&\">}"));
    EXPECT_CALL(m_callback, Callback_FillParameterDocument).WillOnce([](CDTMParameterDocument& filled) {
        filled.SetTag(filled.GetTag() + L"!");
    });

    document = Fetch();
    EXPECT_EQ(document.SelectValue(L"/FDT/@fdt:storageState"), L"transient");
    EXPECT_EQ(document.SelectValue(L"/FDT/@fdt:dataSetState"), L"validModified");
    EXPECT_EQ(document.SelectValue(L"/FDT/@fdt:modifiedInDevice"), L"1");
    EXPECT_EQ(document.SelectValue(L"/FDT/DtmDevice/@fdt:tag"), L"{a<'&\">}!");
    EXPECT_EQ(document.SelectValue(L"//fdt:VersionInformation/@name"), L"Modem");
    EXPECT_THAT(ChildNames(document.Root()), ElementsAre(L"fdt:DtmDeviceType", L"DtmDevice"));
}

TEST_F(OwnParameterDocument, ReferencesEveryChannelOnce)
{
    AddChannel(L"dtm/sub/First", 5, kProtocols);
    m_channels->items.push_back(nullptr);
    AddChannel(L"Bare", 1, L"");
    AddChannel(L"dtm/NoModes", 0, L"<FDT/>");
    Fetch();

    const auto references = Fetch().SelectAll(L"/FDT/DtmDevice/fdt:ChannelReferences/fdt:ChannelReference");
    ASSERT_EQ(references.size(), 3u);
    EXPECT_EQ(references[0].Attribute(L"idref"), L"First");
    EXPECT_THAT(ChildNames(references[0].SelectOne(L"fdt:ChannelInformation")),
                ElementsAre(L"fdt:BusCategories", L"fdt:ChannelModes"));
    EXPECT_THAT(references[0].SelectValues(L".//fdt:BusCategory/@busCategory"), ElementsAre(L"B", L"A"));
    EXPECT_THAT(references[0].SelectValues(L".//@channelMode"), ElementsAre(L"communication", L"processValue"));
    EXPECT_EQ(references[1].Attribute(L"idref"), L"Bare");
    EXPECT_THAT(ChildNames(references[1]), IsEmpty());
    EXPECT_THAT(ChildNames(references[2].SelectOne(L"fdt:ChannelInformation")), ElementsAre(L"fdt:ChannelModes"));

    m_channels->items.clear();
    EXPECT_FALSE(Fetch().SelectOne(L"//fdt:ChannelReferences"));
}

TEST_F(OwnParameterDocument, LeavesAChannelToTheInternalTopologyThatReferencesIt)
{
    m_document.LoadTemplate(Document(L"<DtmDevice><InternalTopology><fdt:ChannelReference idref=\"Bob's\"/>"
                                     L"</InternalTopology></DtmDevice>"));
    AddChannel(L"dtm/Bob's", 1, L"");
    AddChannel(L"dtm/Free", 1, L"");

    const CXmlNode device = Fetch().SelectOne(L"//DtmDevice");
    EXPECT_THAT(ChildNames(device), ElementsAre(L"fdt:ChannelReferences", L"InternalTopology"));
    EXPECT_THAT(device.SelectValues(L"fdt:ChannelReferences/*/@idref"), ElementsAre(L"Free"));
}

TEST_F(OwnParameterDocument, AFailedFillNamesItsStepAndDoesNotSpoilTheNext)
{
    AddChannel(L"Broken", 1, L"<FDT");
    const CBaseException failure = test::FailureOf([&] { Fetch(); });
    EXPECT_EQ(failure.GetErrorCode(), ErrorCode::InvalidXmlFormat);
    EXPECT_THAT(failure.GetLocationTrace(), StartsWith(L"CDTMParameterDocumentImpl::GetParameters"));
    EXPECT_THAT(failure.GetLocationTrace(), HasSubstr(L"CDTMParameterDocumentImpl::FillChannels"));

    m_channels->items.clear();
    EXPECT_THAT(ChildNames(Fetch().SelectOne(L"//DtmDevice")), IsEmpty());

    EXPECT_EQ(test::ErrorOf([&] { m_document.LoadTemplate(L"<FDT"); }), ErrorCode::InvalidXmlFormat);
    EXPECT_EQ(test::ErrorOf([&] { Fetch(); }), ErrorCode::NotInitialized);
}

TEST(ParameterDocument, TranslatesTemplatesButNotDocumentsFromOutside)
{
    GetLanguageSupport()->AddText(L"tagKey", L"translated");
    const std::wstring xml = Document(L"<DtmDevice fdt:tag='{tagKey}'/>");
    CDTMParameterDocumentImpl document;

    document.Init(nullptr, xml);
    EXPECT_THAT(document.GetParameters(), HasSubstr(L"{tagKey}"));

    document.LoadTemplate(xml);
    EXPECT_EQ(document.GetTag(), L"translated");

    const test::TempFolder folder;
    document.LoadTemplateFromFile(
        folder.Write(L"template.xml", "<DtmDevice xmlns='x-schema:DTMParameterSchema.xml' tag='{tagKey}'/>"));
    EXPECT_EQ(document.GetTag(), L"translated");
}

TEST(ParameterDocument, ReadsBackItsStateAttributes)
{
    CDTMParameterDocumentImpl document;
    EXPECT_FALSE(document.GetExportedVariables());

    document.Init(nullptr);
    EXPECT_EQ(document.GetDataSetState(), DataSetState::Default);
    EXPECT_FALSE(document.GetModifiedInDevice());
    EXPECT_FALSE(document.GetExportedVariables());

    document.SetDataSetState(DataSetState::AllDataLoaded);
    document.SetModifiedInDevice(true);
    EXPECT_EQ(document.GetDataSetState(), DataSetState::AllDataLoaded);
    EXPECT_TRUE(document.GetModifiedInDevice());

    document.LoadFromXML(Document(L"<DtmDevice><ExportedVariables/></DtmDevice>"));
    EXPECT_TRUE(document.GetExportedVariables());
}

TEST(ParameterDocument, HoldsOneBusInformationBeforeTheChannelReferencesOrElseLast)
{
    const std::pair<const wchar_t*, std::vector<std::wstring>> kCases[] = {
        {L"<A/><fdt:ChannelReferences/><B/>", {L"A", L"BusInformation", L"fdt:ChannelReferences", L"B"}},
        {L"<BusInformation/><A><fdt:ChannelReferences/></A>", {L"A", L"BusInformation"}},
    };
    CSlaveAddressInfo info;
    info.SetSlaveAddress(1);
    for (const auto& [content, expected] : kCases) {
        CDTMParameterDocumentImpl document;
        document.LoadFromXML(Document(std::wstring(L"<DtmDevice>") + content + L"</DtmDevice>"));
        document.SetBusInformation(info);
        document.SetBusInformation(info);
        EXPECT_EQ(ChildNames(document.GetDocumentInterface().SelectOne(L"//DtmDevice")), expected);
    }
}

} // namespace
