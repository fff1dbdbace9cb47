#pragma once

#include <string>
#include <string_view>

class CXmlDocument;

inline constexpr std::wstring_view kFdtDataTypesNamespace = L"x-schema:FDTDataTypesSchema.xml";

// Gives a freshly loaded document the prefixes that the caller's patterns match by namespace.
class INamespaceManager
{
public:
    virtual ~INamespaceManager() = default;

    virtual void ApplyTo(const CXmlDocument& document) const = 0;
    virtual void AddNamespace(std::wstring_view prefix, std::wstring_view uri) = 0;
};

// The prefixes that its owner adds.
class CNamespaceManager : public INamespaceManager
{
public:
    CNamespaceManager() = default;
    CNamespaceManager(std::wstring_view prefix, std::wstring_view uri);

    void ApplyTo(const CXmlDocument& document) const override;
    void AddNamespace(std::wstring_view prefix, std::wstring_view uri) override;

private:
    std::wstring m_declarations;
};

// The fixed prefixes fdt, dtmInfo, appId, func and ops. Any thread may use it.
class CFdtCommonNamespaceManager : public INamespaceManager
{
public:
    CFdtCommonNamespaceManager();

    void ApplyTo(const CXmlDocument& document) const override;
    void AddNamespace(std::wstring_view, std::wstring_view) override {}

private:
    CNamespaceManager m_prefixes;
};

// No prefixes: every name matches as the document writes it. Any thread may use it.
class CNullNamespaceManager : public INamespaceManager
{
public:
    void ApplyTo(const CXmlDocument&) const override {}
    void AddNamespace(std::wstring_view, std::wstring_view) override {}
};

// The process-wide managers.
const INamespaceManager& NoNamespaces();
const INamespaceManager& FdtNamespaces();
