/*
 * Loads XML text or files into new DOM documents, validates them on request, and reports a failed
 * parse as one kind of exception with a readable reason. Both load calls run through Load, which
 * has a document created and configured, parses into it and applies the namespaces. IsValid and
 * Validate load the text and drop the document. The schema cache and the last error text are
 * shared by all callers under one lock, and a schema has to be in the cache before the load that
 * needs it.
 */
#include "dtmbaselibrary/foundation/XMLLoaderImpl.h"

#include "dtmbaselibrary/foundation/CatchLadder.h"
#include "dtmbaselibrary/foundation/Msxml.h"
#include "dtmbaselibrary/foundation/Paths.h"
#include "dtmbaselibrary/foundation/StringUtilities.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "platform/Handle.h"

#include <sstream>

namespace {

// Atomic, because GetXMLLoader reads it without a lock while another thread may exchange it. A
// replaced loader must outlive the calls that have already fetched it.
std::atomic<CXMLLoader*> g_otherLoader = nullptr;

std::wstring FormatParseError(const CXmlDocument& document)
{
    com::Ptr<IXMLDOMParseError> error;
    com::Query<IXMLDOMDocument>(document.Get())->get_parseError(error.Put());
    if (!error)
        return {};

    // A detail that the parser does not give must not hide the others.
    LONG code = 0, line = 0, column = 0, offset = 0;
    com::Bstr reason, source, url;
    error->get_errorCode(&code);
    error->get_line(&line);
    error->get_linepos(&column);
    error->get_filepos(&offset);
    error->get_reason(reason.Put());
    error->get_srcText(source.Put());
    error->get_url(url.Put());

    std::wostringstream text;
    // The code reads as in error tables: -1072896682 prints as c00ce556. Without std::dec the line
    // and the positions would come out in hex too.
    text << L"Error #: " << std::hex << static_cast<ULONG>(code) << std::dec << L"\n Line #: " << line
         << L"\n LinePos #: " << column << L"\n Position in File #: " << offset;
    const auto addDetail = [&](const wchar_t* label, const com::Bstr& detail) {
        if (const auto view = detail.View(); !view.empty())
            text << label << view;
    };
    addDetail(L"\n Reason in File #: ", reason);
    addDetail(L"\n Source Text #: ", source);
    addDetail(L"\n Document URL #: ", url);
    return text.str();
}

std::wstring DescribeFailedValidation(std::wstring_view where, const CBaseException& failure)
{
    return L"XML validation at -->" + std::wstring(where) + L"<-- failed!\n" + failure.GetMessageText();
}

// Serves the schema cache as well as the namespace collection of a document, which have the same
// interface. The comparison is exact, including case.
bool HoldsNamespace(IXMLDOMSchemaCollection& collection, std::wstring_view uri)
{
    LONG count = 0;
    com::Check(collection.get_length(&count));
    for (LONG i = 0; i < count; ++i) {
        com::Bstr held;
        com::Check(collection.get_namespaceURI(i, held.Put()));
        if (held.View() == uri)
            return true;
    }
    return false;
}

// The folder is dropped, so files of the same name in different subfolders compete for one schema
// name.
std::wstring GetSchemaFileName(const std::wstring& path)
{
    return CStringUtilities::GetTextAfterLast(path, L'\\');
}

// Appends to the list, so the recursion fills a single one. A folder that cannot be searched adds
// nothing.
void CollectSchemaFiles(std::wstring_view folder, std::vector<std::wstring>& paths, bool recursive)
{
    WIN32_FIND_DATAW entry;
    const HANDLE handle = FindFirstFileW(CombinePath(folder, L"*").c_str(), &entry);
    if (handle == INVALID_HANDLE_VALUE)
        return;
    // Closes the search on every way out, also when a nested call throws.
    const Unique<HANDLE, FindClose> search(handle);

    do {
        const std::wstring_view name = entry.cFileName;
        // This leaves out "." and "..", which would make the recursion endless, and with them
        // other names that begin with a dot.
        if (name.starts_with(L'.'))
            continue;
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (recursive)
                CollectSchemaFiles(CombinePath(folder, name), paths, recursive);
        } else if (CStringUtilities::ToLower(name).ends_with(L".xml")) {
            paths.push_back(CombinePath(folder, name));
        }
    } while (FindNextFileW(search.get(), &entry));
}

} // namespace

CXMLLoaderImpl::CXMLLoaderImpl() = default;
CXMLLoaderImpl::~CXMLLoaderImpl() = default;

bool CXMLLoaderImpl::IsValid(std::wstring_view where, std::wstring_view xml, bool validate)
{
    // CatchFailure hands back what the load throws as a value, so a bad text ends in the return
    // value and not in an exception.
    const auto failure = CatchFailure({}, [&] { LoadFromString(xml, validate); });
    if (!failure.IsLogRequired())
        return true;
    LogWarning({}, L"CXMLLoaderImpl::IsValid", failure.GetErrorText(), DescribeFailedValidation(where, failure));
    return false;
}

void CXMLLoaderImpl::Validate(std::wstring_view where, std::wstring_view xml, bool validate)
{
    const auto failure = CatchFailure({}, [&] { LoadFromString(xml, validate); });
    if (failure.IsLogRequired()) {
        // Whatever code the load failed with, the caller gets this one, with its own place in
        // front of the reason.
        throw CBaseException(L"CXMLLoaderImpl::Validate", ErrorCode::InvalidXmlFormat,
                             DescribeFailedValidation(where, failure));
    }
}

CXmlDocument CXMLLoaderImpl::LoadFromFile(std::wstring_view path, bool validate, const INamespaceManager& namespaces)
{
    return Load(L"CXMLLoaderImpl::LoadFromFile", &CXmlDocument::ParseFile, path, validate, namespaces);
}

CXmlDocument CXMLLoaderImpl::LoadFromString(std::wstring_view xml, bool validate, const INamespaceManager& namespaces)
{
    return Load(L"CXMLLoaderImpl::LoadFromString", &CXmlDocument::Parse, xml, validate, namespaces);
}

CXmlDocument CXMLLoaderImpl::Load(const Location& location, Parser parse, std::wstring_view source, bool validate,
                                  const INamespaceManager& namespaces)
{
    // Only decides on the warning. CreateDOMDocument looks at the cache again under the lock, so a
    // cache that is set or cleared in between still counts.
    if (validate && !GetSchemaCache()) {
        LogWarning({}, L"CXMLLoaderImpl::LoadFromString",
                   L"XML validation not possible. Schema cache is not available yet!");
    }

    // Held from the parse to the throw, so that the message is the one of this document and not of
    // a load on another thread.
    const CAutoLock lock(m_lock);
    // Outside the try block, so a DOM that cannot be created is not reported as invalid XML and
    // leaves the last error text alone.
    const auto document = CreateDOMDocument(validate);
    try {
        // The parser can refuse by returning false or by throwing. Both ways fill m_lastErrorText
        // and meet at the throw below.
        if ((document.*parse)(source)) {
            namespaces.ApplyTo(document);
            return document;
        }
        m_lastErrorText = FormatParseError(document);
    } catch (const CBaseException& refusal) {
        m_lastErrorText = refusal.GetMessageText();
    }
    throw CBaseException(location, ErrorCode::InvalidXmlFormat, m_lastErrorText);
}

// The caller holds m_lock, since the cache is tested here and used further down.
CXmlDocument CXMLLoaderImpl::CreateDOMDocument(bool validate)
{
    const auto document = CXmlDocument::Create();
    if (!document) {
        throw CBaseException(L"CXMLLoaderImpl::CreateDOMDocument", ErrorCode::CannotCreateComObject,
                             L"CLSID_DOMDocument30");
    }

    // An x-schema namespace is an external, so validation has to resolve them. Without the cache the parser would
    // look for a file of that name, and could refuse a sound document for the lack of it.
    const bool validating = validate && m_schemaCache;
    const auto dom = com::Query<IXMLDOMDocument2>(document.Get());
    com::Check(dom->put_resolveExternals(com::ToVariantBool(validating || m_resolveExternals)));
    if (validating) {
        // Both settings have to be made before the parse, because validation takes place during
        // it.
        com::Check(dom->putref_schemas(com::Variant(static_cast<IDispatch*>(m_schemaCache.Get()))));
        com::Check(dom->put_validateOnParse(VARIANT_TRUE));
    }
    return document;
}

// The text survives later successful loads, until the next failure, ClearSchemaCache or AddSchemas
// replaces or empties it.
std::wstring CXMLLoaderImpl::GetLastErrorText()
{
    const CAutoLock lock(m_lock);
    return m_lastErrorText;
}

void CXMLLoaderImpl::ClearSchemaCache()
{
    const CAutoLock lock(m_lock);
    m_lastErrorText.clear();
    m_schemaCache = nullptr;
}

// The counted pointer stays usable for the caller after the loader has dropped or replaced its
// cache.
com::Ptr<IXMLDOMSchemaCollection> CXMLLoaderImpl::GetSchemaCache()
{
    const CAutoLock lock(m_lock);
    return m_schemaCache;
}

void CXMLLoaderImpl::SetSchemaCache(IXMLDOMSchemaCollection* cache)
{
    const CAutoLock lock(m_lock);
    m_schemaCache = cache;
}

bool CXMLLoaderImpl::AddSchemaFiles(std::wstring_view folder, const std::vector<std::wstring>& names)
{
    std::vector<std::wstring> paths;
    for (const auto& name : names)
        paths.push_back(CombinePath(folder, name));
    return AddSchemas(paths);
}

bool CXMLLoaderImpl::AddSchemasOfFolder(std::wstring_view folder, bool recursive)
{
    std::vector<std::wstring> paths;
    CollectSchemaFiles(folder, paths, recursive);
    return AddSchemas(paths);
}

bool CXMLLoaderImpl::AddSchemas(const std::vector<std::wstring>& paths)
{
    CAutoLock lock(m_lock);
    m_lastErrorText.clear();
    if (!m_schemaCache)
        m_schemaCache = msxml::Create<IXMLDOMSchemaCollection>(msxml::kSchemaCacheClass);
    // A reference of its own keeps the cache alive once the lock is gone. If another thread
    // replaces the cache meanwhile, these schemas go into the former one.
    const auto cache = m_schemaCache;
    // AddSchema may log, so it must not be called under the lock. It takes the lock again for each
    // file.
    lock.Unlock();

    if (!cache)
        return false;
    bool added = false;
    // The call stands on the right of |=, so every file is tried, also after the first success.
    for (const auto& path : paths)
        added |= AddSchema(*cache, path);
    return added;
}

bool CXMLLoaderImpl::AddSchema(IXMLDOMSchemaCollection& cache, const std::wstring& path)
{
    bool added = false;
    const auto failure = CatchFailure(L"CXMLLoaderImpl::AddSchema", [&] {
        const com::Bstr uri(L"x-schema:" + GetSchemaFileName(path));
        // Covers the search and the add together, so two threads cannot both find a name missing.
        // It ends with the lambda, before a failure is logged.
        const CAutoLock lock(m_lock);
        if (HoldsNamespace(cache, uri.View()))
            return;
        com::Check(cache.add(uri, com::Variant(path)));
        added = true;
    });
    // A file that cannot be added is logged with its path and does not keep the remaining ones
    // out.
    if (failure.IsLogRequired()) {
        LogException(failure);
        GetLogger()->Trace(path);
    }
    return added;
}

// Works on the document alone and takes no lock. The missing URI becomes the message of the
// exception.
void CXMLLoaderImpl::CheckNamespace(const CXmlDocument& document, std::wstring_view uri)
{
    com::Ptr<IXMLDOMSchemaCollection> namespaces;
    com::Check(com::Query<IXMLDOMDocument2>(document.Get())->get_namespaces(namespaces.Put()));
    if (!namespaces || !HoldsNamespace(*namespaces, uri))
        throw CBaseException(L"CXMLLoaderImpl::CheckNamespace", ErrorCode::InvalidXmlFormat, uri);
}

void CXMLLoaderImpl::SetResolveExternals(bool resolve)
{
    m_resolveExternals = resolve;
}

CXMLLoader& GetXMLLoader()
{
    // Read once into a local, so an exchange between the test and the return cannot produce a null
    // reference.
    if (CXMLLoader* const other = g_otherLoader)
        return *other;

    // Never destroyed: that would release the schema cache while the library is being unloaded.
    alignas(CXMLLoaderImpl) static std::byte storage[sizeof(CXMLLoaderImpl)];
    // The initialisation of a local static runs once, even when several threads make the first
    // call together.
    static CXMLLoader* const loader = new (storage) CXMLLoaderImpl;
    return *loader;
}

CXMLLoader* ExchangeXMLLoader(CXMLLoader* loader)
{
    // One atomic step, so each of two concurrent callers gets the loader that it really replaced
    // and can put it back.
    return g_otherLoader.exchange(loader);
}
