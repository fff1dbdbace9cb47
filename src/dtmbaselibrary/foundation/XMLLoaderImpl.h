/*
 * Holds the state that loads on different threads share: a schema cache, an error text and a lock
 * over both. The public load calls differ only in the parser function that they pass to Load, and
 * the two ways to add schemas only in how they gather the paths for AddSchemas.
 */
#pragma once

#include "dtmbaselibrary/foundation/CriticalSection.h"
#include "dtmbaselibrary/foundation/XMLLoader.h"

#include <atomic>

class Location;

// The loader over MSXML 3.0. It parses one document at a time, and never logs while it holds its lock,
// because the logger loads documents under a lock of its own.
class CXMLLoaderImpl : public CXMLLoader
{
public:
    // Defined in the source file, where the schema collection is a complete type, as releasing
    // m_schemaCache requires.
    CXMLLoaderImpl();
    ~CXMLLoaderImpl() override;

    bool IsValid(std::wstring_view where, std::wstring_view xml, bool validate = true) override;
    void Validate(std::wstring_view where, std::wstring_view xml, bool validate = true) override;
    CXmlDocument LoadFromFile(std::wstring_view path, bool validate,
                              const INamespaceManager& namespaces = NoNamespaces()) override;
    CXmlDocument LoadFromString(std::wstring_view xml, bool validate,
                                const INamespaceManager& namespaces = NoNamespaces()) override;
    std::wstring GetLastErrorText() override;
    void ClearSchemaCache() override;
    com::Ptr<IXMLDOMSchemaCollection> GetSchemaCache() override;
    void SetSchemaCache(IXMLDOMSchemaCollection* cache) override;
    bool AddSchemaFiles(std::wstring_view folder, const std::vector<std::wstring>& names) override;
    bool AddSchemasOfFolder(std::wstring_view folder, bool recursive) override;
    void CheckNamespace(const CXmlDocument& document, std::wstring_view uri) override;
    void SetResolveExternals(bool resolve) override;

private:
    using Parser = bool (CXmlDocument::*)(std::wstring_view) const;

    // The location names the public method in the exception. The source is a path or the XML
    // itself, depending on the parser function.
    CXmlDocument Load(const Location& location, Parser parse, std::wstring_view source, bool validate,
                      const INamespaceManager& namespaces);
    CXmlDocument CreateDOMDocument(bool validate);
    bool AddSchemas(const std::vector<std::wstring>& paths);
    // Called without m_lock, because it logs its failures.
    bool AddSchema(IXMLDOMSchemaCollection& cache, const std::wstring& path);

    std::wstring m_lastErrorText;
    com::Ptr<IXMLDOMSchemaCollection> m_schemaCache;
    Threading::CCriticalSection m_lock;
    // Outside m_lock: a change applies to documents created afterwards.
    std::atomic<bool> m_resolveExternals = false;
};
