/*
 * Collects namespace declarations in one string and hands them to a document as its selection
 * namespaces. The fixed FDT set wraps such a collector and fills it once, in its constructor.
 */
#include "dtmbaselibrary/foundation/NamespaceManager.h"

#include "dtmbaselibrary/foundation/XmlNode.h"

CNamespaceManager::CNamespaceManager(std::wstring_view prefix, std::wstring_view uri)
{
    CNamespaceManager::AddNamespace(prefix, uri);
}

void CNamespaceManager::ApplyTo(const CXmlDocument& document) const
{
    if (document && !m_declarations.empty())
        document.SetSelectionNamespaces(m_declarations);
}

void CNamespaceManager::AddNamespace(std::wstring_view prefix, std::wstring_view uri)
{
    // The closing space lets the next declaration follow directly: prefix a with uri b adds
    // "xmlns:a='b' ".
    m_declarations += L"xmlns:" + std::wstring(prefix) + L"='" + std::wstring(uri) + L"' ";
}

CFdtCommonNamespaceManager::CFdtCommonNamespaceManager()
{
    m_prefixes.AddNamespace(L"fdt", kFdtDataTypesNamespace);
    m_prefixes.AddNamespace(L"dtmInfo", L"x-schema:DTMInformationSchema.xml");
    m_prefixes.AddNamespace(L"appId", L"x-schema:FDTApplicationIdSchema.xml");
    m_prefixes.AddNamespace(L"func", L"x-schema:DTMFunctionsSchema.xml");
    m_prefixes.AddNamespace(L"ops", L"x-schema:FDTOperationPhaseSchema.xml");
}

void CFdtCommonNamespaceManager::ApplyTo(const CXmlDocument& document) const
{
    m_prefixes.ApplyTo(document);
}

const INamespaceManager& NoNamespaces()
{
    // Built by the first call; the language makes other threads wait until that is done.
    static const CNullNamespaceManager manager;
    return manager;
}

const INamespaceManager& FdtNamespaces()
{
    static const CFdtCommonNamespaceManager manager;
    return manager;
}
