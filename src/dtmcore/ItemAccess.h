#pragma once

#include "dtmbaselibrary/foundation/XmlNode.h"

class CDTMBase;
class CStringObject;

// The DTM's one data item, its tag, in the documents of IDtmSingleInstanceDataAccess. Frame's thread.
// What is wrong with a request is logged and said in the answer's document.
class CItemAccess
{
public:
    CItemAccess(CDTMBase& dtm, CStringObject& tag) : m_dtm(dtm), m_tag(tag) {}

    // The item exists from the one call to the other.
    void LoadTemplates();
    void DropTemplates();

    std::wstring GetItemList() const;
    std::wstring ReadItems(std::wstring_view selection);
    // Under the data-set lock, which it asks for itself.
    std::wstring Write(std::wstring_view items);

private:
    std::wstring WriteItems(std::wstring_view items);
    template <class Request>
    std::wstring Answer(const wchar_t* name, Request&& serve);
    std::wstring ItemValue();

    CDTMBase& m_dtm;
    CStringObject& m_tag;
    CXmlDocument m_itemInfo;
    CXmlDocument m_itemValue;
};
