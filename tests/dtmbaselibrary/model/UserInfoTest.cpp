#include "dtmbaselibrary/model/UserInfo.h"

#include "tests/support/Failure.h"

namespace {

std::wstring UserDocument(const std::wstring& attributes)
{
    return L"<FDT xmlns='x-schema:FDTUserInformationSchema.xml'><FDTUserInformation " + attributes + L"/></FDT>";
}

TEST(UserInfo, GrantsRightsOnlyForALevelThatItKnows)
{
    const std::pair<const wchar_t*, UserLevel> kCases[] = {
        {L"userLevel='maintenance'", UserLevel::Maintenance},
        {L"userLevel='Maintenance'", UserLevel::Observer},
        {L"userLevel='planningEngineer'", UserLevel::PlanningEngineer},
        {L"", UserLevel::Observer},
    };
    CUserInfo user;
    EXPECT_EQ(user.GetUserLevel(), UserLevel::Observer);
    for (const auto& [attributes, level] : kCases) {
        user.LoadFromXML(UserDocument(attributes));
        EXPECT_EQ(user.GetUserLevel(), level) << attributes;
    }
}

TEST(UserInfo, RefusesABrokenOrForeignDocument)
{
    CUserInfo user;
    user.LoadFromXML(UserDocument(L"userLevel='operator'"));

    EXPECT_EQ(test::ErrorOf([&] { user.LoadFromXML(L"<FDT"); }), ErrorCode::InvalidXmlFormat);
    EXPECT_EQ(user.GetUserLevel(), UserLevel::Operator);

    const auto failure = test::FailureOf([&] { user.LoadFromXML(L"<FDT xmlns='urn:x' userLevel='maintenance'/>"); });
    EXPECT_EQ(failure.GetErrorCode(), ErrorCode::InvalidXmlFormat);
    EXPECT_EQ(failure.GetMessageText(), L"x-schema:FDTUserInformationSchema.xml");
    EXPECT_EQ(user.GetUserLevel(), UserLevel::Maintenance);
}

} // namespace
