/*
 * Checks that the functions in fdt find a method by its name in the registered type library
 * instead of by a fixed slot. ReorderedPeer implements interfaces whose methods stand in another
 * order, and notes calls in a list. The test first calls with no library registered, then
 * registers ReorderedFdt.tlb and goes through container and event calls. Its last step compares
 * the notes with the calls made, including their order and arguments.
 */
#include "ReorderedFdt.h"
#include "interfaces/FdtCalls.h"
#include "platform/com/Bstr.h"
#include "platform/com/Object.h"
#include "tools/frame/Registration.h"

#include <gmock/gmock.h>

namespace {

// Its IDispatch does nothing, so only a call at the right slot reaches a method.
class ReorderedPeer : public com::ObjectRoot, public IReorderedContainer, public IReorderedEvents
{
public:
    using Interfaces = com::InterfaceMap<IReorderedContainer, IReorderedEvents>;

    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }

    // The test calls neither this method nor Stranger, so a call that lands in one of their slots
    // leaves a foreign name in the list.
    STDMETHODIMP SaveRequest(BSTR, VARIANT_BOOL*) override { return Note(L"SaveRequest"); }
    STDMETHODIMP Stranger(LONG, LONG, LONG) override { return Note(L"Stranger"); }
    STDMETHODIMP GetXMLSchemaPath(BSTR* path) override { return com::ReturnText(path, L"C:\\Schemas"); }
    STDMETHODIMP UnlockDataSet(BSTR systemTag, VARIANT_BOOL* result) override
    {
        *result = VARIANT_FALSE;
        return Note(L"Unlock", {systemTag});
    }
    STDMETHODIMP LockDataSet(BSTR systemTag, VARIANT_BOOL* result) override
    {
        *result = VARIANT_TRUE;
        return Note(L"Lock", {systemTag});
    }

    STDMETHODIMP OnTransactionResponse(BSTR id, BSTR text) override { return Note(L"Transaction", {id, text}); }
    STDMETHODIMP OnDisconnectResponse(BSTR id, BSTR text) override { return Note(L"Disconnect", {id, text}); }
    STDMETHODIMP OnConnectResponse(BSTR id, BSTR text) override { return Note(L"Connect", {id, text}); }

    std::vector<std::wstring> calls;

private:
    // Joins the name and the arguments with blanks, so Connect with 1 and c is noted as "Connect 1
    // c". The S_OK becomes the result of the calling method.
    HRESULT Note(std::wstring call, std::initializer_list<BSTR> arguments = {})
    {
        for (const BSTR argument : arguments)
            call += L' ' + com::ToString(argument);
        calls.push_back(call);
        return S_OK;
    }
};

void RegisterReorderedLibrary()
{
    std::wstring path = frame::ServerPath(L"ReorderedFdt.tlb");
    com::Ptr<ITypeLib> library;
    // REGKIND_NONE only loads the library; the registration that the lookup by name relies on is
    // made by the next call.
    com::Check(LoadTypeLibEx(path.c_str(), REGKIND_NONE, library.Put()));
    com::Check(RegisterTypeLib(library.Get(), path.data(), nullptr));
}

TEST(CallByName, FollowsTheRegisteredTypeLibrary)
{
    const auto peer = com::Make<ReorderedPeer>();
    // The peer's map lists only the reordered interfaces, so these two queries need them to carry
    // the same IIDs as the FDT ones.
    const auto container = peer.As<IFdtContainer>();
    const auto events = peer.As<IFdtCommunicationEvents>();
    VARIANT_BOOL flag = VARIANT_TRUE;

    // Without a library no slot is guessed, and the failure is not remembered.
    EXPECT_EQ(fdt::LockDataSet(container.Get(), L"early", &flag), TYPE_E_LIBNOTREGISTERED);
    // The flag started as VARIANT_TRUE, so the failed call has reset it.
    EXPECT_EQ(flag, VARIANT_FALSE);
    RegisterReorderedLibrary();

    EXPECT_EQ(fdt::LockDataSet(container.Get(), L"A", &flag), S_OK);
    EXPECT_EQ(flag, VARIANT_TRUE);
    EXPECT_EQ(fdt::UnlockDataSet(container.Get(), L"B", &flag), S_OK);
    EXPECT_EQ(flag, VARIANT_FALSE);
    com::Bstr path;
    EXPECT_EQ(fdt::GetXMLSchemaPath(container.Get(), path.Put()), S_OK);
    EXPECT_EQ(path.ToString(), L"C:\\Schemas");

    EXPECT_EQ(fdt::OnConnectResponse(events.Get(), L"1", L"c"), S_OK);
    EXPECT_EQ(fdt::OnTransactionResponse(events.Get(), L"2", L"t"), S_OK);
    EXPECT_EQ(fdt::OnDisconnectResponse(events.Get(), L"3", L"d"), S_OK);
    // The peer has no such method, so the lookup by name fails and nothing is noted.
    EXPECT_EQ(fdt::OnAbort(events.Get(), L"gone"), DISP_E_UNKNOWNNAME);

    // The early attempt is absent because it reached no method, and GetXMLSchemaPath because it
    // leaves no note.
    EXPECT_THAT(peer->calls,
                testing::ElementsAre(L"Lock A", L"Unlock B", L"Connect 1 c", L"Transaction 2 t", L"Disconnect 3 d"));
}

} // namespace
