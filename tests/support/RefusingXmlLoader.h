#pragma once

#include "dtmbaselibrary/foundation/BaseException.h"
#include "dtmbaselibrary/foundation/XMLLoaderImpl.h"

#include <atomic>
#include <string>

namespace test {

// Stands behind GetXMLLoader while it lives, and finds every document invalid that is loaded with validation and
// contains the given text (so every one, by default). Wine's MSXML never refuses a document, hence the need.
// A DLL has a loader of its own, which this cannot replace.
class RefusingXmlLoader : public CXMLLoaderImpl
{
public:
    static constexpr wchar_t kReason[] = L"refused by the schema";

    explicit RefusingXmlLoader(std::wstring offendingText = {})
        : m_offendingText(std::move(offendingText)), m_former(ExchangeXMLLoader(this))
    {}
    ~RefusingXmlLoader() override { ExchangeXMLLoader(m_former); }

    int Refusals() const { return m_refusals; }

    CXmlDocument LoadFromString(std::wstring_view xml, bool validate,
                                const INamespaceManager& namespaces = NoNamespaces()) override
    {
        const auto document = CXMLLoaderImpl::LoadFromString(xml, false, namespaces);
        if (validate)
            Judge(xml);
        return document;
    }

    CXmlDocument LoadFromFile(std::wstring_view path, bool validate,
                              const INamespaceManager& namespaces = NoNamespaces()) override
    {
        const auto document = CXMLLoaderImpl::LoadFromFile(path, false, namespaces);
        if (validate)
            Judge(document.Xml());
        return document;
    }

private:
    void Judge(std::wstring_view xml)
    {
        if (xml.find(m_offendingText) == std::wstring_view::npos)
            return;
        ++m_refusals;
        throw CBaseException(L"RefusingXmlLoader", ErrorCode::InvalidXmlFormat, kReason);
    }

    const std::wstring m_offendingText;
    std::atomic<int> m_refusals = 0;
    CXMLLoader* const m_former;
};

} // namespace test
