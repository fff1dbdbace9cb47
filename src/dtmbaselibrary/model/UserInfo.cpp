#include "dtmbaselibrary/model/UserInfo.h"

#include "dtmbaselibrary/foundation/CatchLadder.h"
#include "dtmbaselibrary/foundation/Translator.h"
#include "dtmbaselibrary/foundation/XMLLoader.h"

void CUserInfo::LoadFromXML(const std::wstring& xml)
{
    RethrowFailures(L"CUserInfo::LoadFromXML", [&] {
        m_document = GetXMLLoader().LoadFromString(xml, true, FdtNamespaces());
        GetXMLLoader().CheckNamespace(m_document, L"x-schema:FDTUserInformationSchema.xml");
    });
}

UserLevel CUserInfo::GetUserLevel() const
{
    if (!m_document)
        return UserLevel::Observer;
    return CTranslator::StringToUserLevel(m_document.SelectValue(L"//@userLevel"));
}
