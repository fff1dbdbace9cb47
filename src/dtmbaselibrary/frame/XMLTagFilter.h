#pragma once

#include "dtmbaselibrary/foundation/Logger.h"
#include "dtmbaselibrary/foundation/XmlNode.h"

#include <string>
#include <string_view>

class IDTMStatus;

// Makes a document of the DTM fit the FDT version of the frame. It runs on the frame's thread and does not
// throw: a text that cannot be filtered is left as it came, and the failure is logged.
class CXMLTagFilterBase
{
public:
    explicit CXMLTagFilterBase(const IDTMStatus* status) : m_status(status) {}
    virtual ~CXMLTagFilterBase() = default;

    virtual void FilterParameterDocument(std::wstring& text) = 0;
    virtual void FilterInformationDocument(std::wstring& text) = 0;
    virtual void FilterFunctionsDocument(std::wstring& text) = 0;

protected:
    // Each logs its change at `level`, or its failure as an error, and lets the caller go on.
    // The last one tells whether it succeeded.
    void RemoveXMLAttribute(const CXmlNode& node, std::wstring_view name, std::wstring_view documentName,
                            LogLevel level) const;
    void RemoveXMLElement(const CXmlNode& node, std::wstring_view documentName, LogLevel level) const;
    bool ReplaceXMLElement(const CXmlNode& oldNode, const CXmlNode& newNode, std::wstring_view documentName,
                           LogLevel level) const;

    std::wstring GetTag() const;

private:
    const IDTMStatus* m_status;
};

// Changes nothing.
class CXMLTagFilterDummy : public CXMLTagFilterBase
{
public:
    using CXMLTagFilterBase::CXMLTagFilterBase;

    void FilterParameterDocument(std::wstring&) override {}
    void FilterInformationDocument(std::wstring&) override {}
    void FilterFunctionsDocument(std::wstring&) override {}
};

// The DTM builds its documents for FDT 1.2.1, so such a frame gets them as they are.
class CXMLTagFilter_1_2_1 : public CXMLTagFilterDummy
{
public:
    using CXMLTagFilterDummy::CXMLTagFilterDummy;
};

// Removes or rewrites what the schemas of FDT 1.2 do not know.
class CXMLTagFilter_1_2 : public CXMLTagFilterBase
{
public:
    using CXMLTagFilterBase::CXMLTagFilterBase;

    void FilterParameterDocument(std::wstring& text) override;
    void FilterInformationDocument(std::wstring& text) override;
    void FilterFunctionsDocument(std::wstring& text) override;

    // Strips one fdt:DtmDeviceType element; an empty node is left alone.
    void FilterDeviceType(const CXmlNode& deviceType) const;

private:
    using Strip = void (CXMLTagFilter_1_2::*)(const CXmlDocument&) const;

    void Filter(std::wstring& text, Strip strip) const;
    void StripParameters(const CXmlDocument& document) const;
    void StripInformation(const CXmlDocument& document) const;
    void StripFunctions(const CXmlDocument& document) const;
    void KeepOneIcon(const CXmlNode& deviceType) const;
    CXmlNode CopyWithLabel(const CXmlNode& standard, std::wstring_view name) const;
    void RenameAttribute(const CXmlNode& function, std::wstring_view from, std::wstring_view to) const;

    void RemoveFirst(const CXmlNode& scope, std::wstring_view pattern, std::wstring_view documentName) const;
    void RemoveAll(const CXmlNode& scope, std::wstring_view pattern, std::wstring_view documentName) const;
    void KeepFirst(const CXmlNode& scope, std::wstring_view pattern, std::wstring_view documentName,
                   LogLevel level) const;
};
