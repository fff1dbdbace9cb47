#pragma once

#include "dtmbaselibrary/foundation/FdtEnums.h"
#include "dtmbaselibrary/foundation/XmlNode.h"

#include <string>

// The user information that the frame passes with IDtm::Config. Used on the frame's thread.
class CUserInfo
{
public:
    // A text that does not load keeps the previous document; one of another schema is refused, but replaces it.
    void LoadFromXML(const std::wstring& xml);

    // Observer, the level with the fewest rights, unless the document names another.
    UserLevel GetUserLevel() const;

private:
    CXmlDocument m_document;
};
