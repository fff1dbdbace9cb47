#pragma once

#include "dtmbaselibrary/foundation/NamespaceManager.h"
#include "dtmbaselibrary/foundation/XmlNode.h"

#include <string>
#include <string_view>
#include <vector>

struct IXMLDOMSchemaCollection;

// Parses documents and validates them against the frame's schemas. Any thread in a COM apartment may call it.
//
//     const auto document = GetXMLLoader().LoadFromString(text, false, FdtNamespaces());
//     const auto tag = document.SelectValue(L"//DtmDevice/@fdt:tag");
class CXMLLoader
{
public:
    virtual ~CXMLLoader() = default;

    // Whether the text loads. IsValid logs a failure as a warning, Validate throws it as an invalid XML format.
    // `where` names the caller, as a rule by its source location.
    virtual bool IsValid(std::wstring_view where, std::wstring_view xml, bool validate = true) = 0;
    virtual void Validate(std::wstring_view where, std::wstring_view xml, bool validate = true) = 0;

    // A new document. One that is not well-formed, is invalid or has a DOCTYPE throws CBaseException (invalid
    // XML format) with the reason as message. Until there is a schema cache, `validate` only logs a warning.
    virtual CXmlDocument LoadFromFile(std::wstring_view path, bool validate,
                                      const INamespaceManager& namespaces = NoNamespaces()) = 0;
    virtual CXmlDocument LoadFromString(std::wstring_view xml, bool validate,
                                        const INamespaceManager& namespaces = NoNamespaces()) = 0;

    // The reason of the last failed load, on whichever thread.
    virtual std::wstring GetLastErrorText() = 0;

    virtual void ClearSchemaCache() = 0;
    virtual com::Ptr<IXMLDOMSchemaCollection> GetSchemaCache() = 0; // may be null
    virtual void SetSchemaCache(IXMLDOMSchemaCollection* cache) = 0;

    // Each file becomes the schema "x-schema:<file name>"; the first of a name wins. True when one was added.
    virtual bool AddSchemaFiles(std::wstring_view folder, const std::vector<std::wstring>& names) = 0;
    virtual bool AddSchemasOfFolder(std::wstring_view folder, bool recursive) = 0;

    // Throws CBaseException (invalid XML format) unless the document uses that namespace.
    virtual void CheckNamespace(const CXmlDocument& document, std::wstring_view uri) = 0;

    // Applies to documents that are loaded without validation.
    virtual void SetResolveExternals(bool resolve) = 0;
};

// The process-wide loader, built at first use.
CXMLLoader& GetXMLLoader();

// Puts another loader (not owned) behind GetXMLLoader and returns the former one; null is the built-in loader.
CXMLLoader* ExchangeXMLLoader(CXMLLoader* loader);
