#include "interfaces/Satellite.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "tests/support/Servers.h"
#include "tools/frame/DeviceDtm.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr wchar_t kServer[] = L"HarbrixSatellite_01.dll";

TEST(Satellite, Regsvr32RegistersItAndLeavesNothingBehind)
{
    frame::RegisterFdtTypeLibrary();
    const test::RegistryLines before = test::SnapshotRegistry();

    ASSERT_EQ(test::Regsvr32(kServer), 0);
    EXPECT_NO_THROW(com::LoadTypeInfo(kSatelliteLibrary, __uuidof(IDTMBaseServices)));
    EXPECT_NO_THROW(com::LoadTypeInfo(kQuelcoreInterfacesLibrary, __uuidof(IScanEvents)));
    EXPECT_THAT(test::Without(before, test::SnapshotRegistry()), IsEmpty()) << "the frame's FDT keys were taken over";

    ASSERT_EQ(test::Regsvr32(kServer, L"/u"), 0);
    EXPECT_THAT(test::RegistryChangesSince(before), IsEmpty());
}

class Channel : public com::ObjectRoot, public com::Dual<IFdtChannel, kFdtLibrary>
{
public:
    using Interfaces = com::InterfaceMap<IFdtChannel, IDispatch>;

    explicit Channel(std::wstring path) : m_path(std::move(path)) {}

    STDMETHODIMP GetChannelPath(BSTR* path) override { return com::ReturnText(path, m_path); }
    STDMETHODIMP GetChannelParameters(BSTR, BSTR, BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP SetChannelParameters(BSTR, BSTR, BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }

private:
    const std::wstring m_path;
};

std::wstring PathOf(IUnknown* channel)
{
    com::Bstr path;
    com::Check(com::Query<IFdtChannel>(channel)->GetChannelPath(path.Put()));
    return path.ToString();
}

std::vector<std::wstring> Next(IEnumVARIANT& enumerator, ULONG wanted)
{
    std::vector<com::Variant> items(wanted);
    ULONG fetched = 0;
    const HRESULT result = enumerator.Next(wanted, items.data(), &fetched);
    EXPECT_EQ(result, fetched == wanted ? S_OK : S_FALSE);

    std::vector<std::wstring> paths;
    for (ULONG index = 0; index < fetched; ++index)
        paths.push_back(PathOf(items[index].pdispVal));
    return paths;
}

// Holds the channels "z", "a" and "1", whose paths tell their positions.
class ChannelDictionaryTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        frame::RegisterFdtTypeLibrary();
        frame::RegisterServer(kServer);
    }
    static void TearDownTestSuite() { frame::UnregisterServer(kServer); }

    ChannelDictionaryTest()
    {
        Add(L"z", L"first");
        Add(L"a", L"second");
        Add(L"1", L"third");
    }

    void Add(const wchar_t* name, const wchar_t* path)
    {
        com::Check(m_dictionary->Add(com::Bstr(name), com::Make<Channel>(path).Get()));
    }

    std::wstring Item(com::Variant index)
    {
        com::Ptr<IFdtChannel> channel;
        const HRESULT result = m_channels->get_Item(&index, channel.Put());
        EXPECT_EQ(result, channel ? S_OK : DISP_E_BADINDEX);
        return channel ? PathOf(channel.Get()) : L"none";
    }

    LONG Count()
    {
        LONG count = -1;
        com::Check(m_channels->get_Count(&count));
        return count;
    }

    const com::Ptr<IChannelDictionary> m_dictionary =
        com::CreateInstance<IChannelDictionary>(__uuidof(ChannelDictionary));
    const com::Ptr<IFdtChannelCollection> m_channels = m_dictionary.As<IFdtChannelCollection>();
};

TEST_F(ChannelDictionaryTest, FindsAChannelByNameOrByPositionFromOne)
{
    com::Bstr name(L"a");
    com::Variant nameByReference;
    nameByReference.vt = VT_BSTR | VT_BYREF;
    BSTR variable = name;
    nameByReference.pbstrVal = &variable;

    const std::pair<com::Variant, std::wstring> cases[] = {
        {com::Variant(1), L"first"},    {com::Variant(short{3}), L"third"}, {com::Variant(0), L"none"},
        {com::Variant(4), L"none"},     {com::Variant(-1), L"none"},        {com::Variant(L"a"), L"second"},
        {com::Variant(L"1"), L"third"}, {com::Variant(L"b"), L"none"},      {nameByReference, L"second"},
    };
    for (const auto& [index, path] : cases)
        EXPECT_EQ(Item(index), path) << "index " << com::ToString(index);
}

TEST_F(ChannelDictionaryTest, ReplacesUnderATakenNameAndTakesOnlyChannels)
{
    Add(L"z", L"replacement");
    EXPECT_EQ(m_dictionary->Add(com::Bstr(L"x"), nullptr), E_POINTER);
    EXPECT_EQ(m_dictionary->Add(com::Bstr(L"x"), m_dictionary.Get()), E_NOINTERFACE);

    EXPECT_EQ(Count(), 3);
    EXPECT_EQ(Item(com::Variant(1)), L"replacement");
}

TEST_F(ChannelDictionaryTest, AnEnumerationOutlastsClear)
{
    com::Ptr<IUnknown> unknown;
    ASSERT_EQ(m_channels->get__NewEnum(unknown.Put()), S_OK);
    const auto enumerator = unknown.As<IEnumVARIANT>();
    ASSERT_EQ(m_dictionary->Clear(), S_OK);
    EXPECT_EQ(Count(), 0);

    EXPECT_THAT(Next(*enumerator, 1), ElementsAre(L"first"));
    com::Ptr<IEnumVARIANT> clone;
    ASSERT_EQ(enumerator->Clone(clone.Put()), S_OK);
    EXPECT_EQ(enumerator->Skip(5), S_FALSE);
    EXPECT_THAT(Next(*enumerator, 1), IsEmpty());
    EXPECT_THAT(Next(*clone, 5), ElementsAre(L"second", L"third"));

    enumerator->Reset();
    EXPECT_EQ(enumerator->Skip(2), S_OK);
    EXPECT_THAT(Next(*enumerator, 1), ElementsAre(L"third"));
}

TEST_F(ChannelDictionaryTest, ServesAnAutomationClientInAnotherApartment)
{
    test::UseFromOtherApartment<IDispatch>(m_channels.As<IDispatch>().Get(), [](const auto& channels) {
        com::Variant index(2);
        DISPPARAMS arguments{&index, nullptr, 1, 0};
        com::Variant item;
        ASSERT_EQ(
            channels->Invoke(DISPID_VALUE, IID_NULL, 0, DISPATCH_PROPERTYGET, &arguments, &item, nullptr, nullptr),
            S_OK);
        EXPECT_EQ(PathOf(item.pdispVal), L"second");
    });
}

} // namespace
