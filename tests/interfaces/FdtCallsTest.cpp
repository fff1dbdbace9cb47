#include "interfaces/FdtCalls.h"

#include "platform/com/Bstr.h"
#include "tests/support/Servers.h"
#include "tools/frame/Container.h"

#include <gmock/gmock.h>

namespace {

using frame::Call;
using testing::ElementsAre;

class FdtCallsTest : public testing::Test
{
protected:
    const com::Ptr<frame::Container> m_frame = com::Make<frame::Container>();
};

TEST_F(FdtCallsTest, EachReachesItsMethodFromAnotherApartment)
{
    const auto child = m_frame->AddChild({.systemTag = L"child"});
    m_frame->SetDialogAnswer(L"yes");

    test::UseFromOtherApartment<IFdtContainer>(m_frame.Get(), [](const com::Ptr<IFdtContainer>& container) {
        const auto topology = container.As<IFdtTopology>();
        const auto activeX = container.As<IFdtActiveX>();
        VARIANT_BOOL flag = VARIANT_FALSE;
        com::Bstr text;

        com::Check(fdt::LockDataSet(container.Get(), L"a", &flag));
        com::Check(fdt::UnlockDataSet(container.Get(), L"a", &flag));
        com::Check(fdt::GetXMLSchemaPath(container.Get(), text.Put()));
        com::Check(fdt::GetChildNodes(topology.Get(), L"a", L"b", text.Put()));
        EXPECT_THAT(frame::AttributeValues(text.View(), L"systemTag"), ElementsAre(L"child"));

        com::Ptr<IDtm> dtm;
        com::Check(fdt::GetDtmForSystemTag(topology.Get(), L"child", dtm.Put()));
        const auto events = dtm.As<IFdtCommunicationEvents>();
        com::Check(fdt::OnConnectResponse(events.Get(), L"1", L"b"));
        com::Check(fdt::OnTransactionResponse(events.Get(), L"2", L"b"));
        com::Check(fdt::OnDisconnectResponse(events.Get(), L"3", L"b"));
        com::Check(fdt::OnAbort(events.Get(), L"a"));
        com::Check(fdt::ReleaseDtmForSystemTag(topology.Get(), L"child", &flag));

        com::Check(fdt::CreateChild(topology.Get(), L"a", L"b", text.Put()));
        com::Check(fdt::DeleteChild(topology.Get(), L"child", L"b", &flag));
        com::Check(fdt::OpenActiveXControlRequest(activeX.Get(), L"a", L"b", &flag));
        com::Check(fdt::CloseActiveXControlRequest(activeX.Get(), L"a", &flag));
        EXPECT_EQ(flag, VARIANT_TRUE);
        com::Check(fdt::UserDialog(container.As<IFdtDialog>().Get(), L"a", L"b", text.Put()));
        EXPECT_EQ(text.ToString(), L"yes");
    });

    EXPECT_EQ(testing::PrintToString(m_frame->Events().All()),
              "{ LockDataSet(a), UnlockDataSet(a), GetXMLSchemaPath(), GetChildNodes(a, b), GetDtmForSystemTag(child), "
              "ReleaseDtmForSystemTag(child), CreateChild(a, b), DeleteChild(child, b), "
              "OpenActiveXControlRequest(a, b), CloseActiveXControlRequest(a), UserDialog(a, b) }");
    EXPECT_EQ(testing::PrintToString(child->Events().All()),
              "{ OnConnectResponse(1, b), OnTransactionResponse(2, b), OnDisconnectResponse(3, b), OnAbort(a) }");
    EXPECT_EQ(m_frame->Events().All().front().threadId, GetCurrentThreadId());
}

TEST_F(FdtCallsTest, TheMethodsOwnAnswerComesBack)
{
    VARIANT_BOOL flag = VARIANT_TRUE;
    m_frame->Fail(Call::LockDataSet, E_ACCESSDENIED);
    EXPECT_EQ(fdt::LockDataSet(m_frame.Get(), L"a", &flag), E_ACCESSDENIED);
    EXPECT_EQ(flag, VARIANT_FALSE);

    // Callers tell 1 from VARIANT_TRUE.
    m_frame->Answer(Call::LockDataSet, 1);
    EXPECT_EQ(fdt::LockDataSet(m_frame.Get(), L"a", &flag), S_OK);
    EXPECT_EQ(flag, 1);

    com::Ptr<IDtm> dtm;
    EXPECT_EQ(fdt::GetDtmForSystemTag(m_frame.Get(), L"unknown", dtm.Put()), E_INVALIDARG);
    m_frame->Refuse(Call::GetDtmForSystemTag);
    EXPECT_EQ(fdt::GetDtmForSystemTag(m_frame.Get(), L"unknown", dtm.Put()), S_OK);
    EXPECT_FALSE(dtm);

    EXPECT_EQ(fdt::LockDataSet(nullptr, L"a", &flag), E_POINTER);
    EXPECT_EQ(fdt::LockDataSet(m_frame.Get(), L"a", nullptr), E_POINTER);
}

TEST_F(FdtCallsTest, AChildComesWithExactlyOneReference)
{
    const com::Ptr<IDtm> child = m_frame->AddChild({.systemTag = L"child"});
    const auto references = [&] { return child->AddRef(), child->Release(); };
    const ULONG before = references();

    com::Ptr<IDtm> dtm;
    ASSERT_EQ(fdt::GetDtmForSystemTag(m_frame.Get(), L"child", dtm.Put()), S_OK);
    EXPECT_EQ(dtm.Get(), child.Get());
    EXPECT_EQ(references(), before + 1);
}

} // namespace
