#pragma once

#include "dtmbaselibrary/foundation/FdtEnums.h"
#include "dtmbaselibrary/foundation/XmlNode.h"

#include <string>

class CBusInformation;

inline constexpr wchar_t kParameterNamespace[] = L"x-schema:DTMParameterSchema.xml";

// A document of the FDT parameter schema: the DTM's own, or a child's. Used on the frame's thread.
class CDTMParameterDocument
{
public:
    virtual ~CDTMParameterDocument() = default;

    // The document's text; the DTM's own document is first filled from the DTM's present state.
    virtual std::wstring GetParameters() = 0;

    // The document's text as it stands; empty when none is loaded.
    virtual std::wstring GetXML() const = 0;
    virtual CXmlDocument GetDocumentInterface() const = 0;

    // Load a template of the DTM's own, whose attribute values in braces are language keys.
    virtual void LoadTemplate(const std::wstring& xml) = 0;
    virtual void LoadTemplateFromFile(const std::wstring& path) = 0;

    // Loads a document of a child or of the frame. Braces in it are data, such as a GUID or a tag.
    virtual void LoadFromXML(const std::wstring& xml) = 0;

    virtual void SetDataSetState(DataSetState state) = 0;
    virtual DataSetState GetDataSetState() const = 0;
    virtual void SetTag(const std::wstring& tag) = 0;
    virtual std::wstring GetTag() const = 0;
    virtual void SetBusInformation(const CBusInformation& busInformation) = 0;
    virtual void GetBusInformation(CBusInformation& busInformation) const = 0;
    virtual void SetModifiedInDevice(bool modified) = 0;
    virtual bool GetModifiedInDevice() const = 0;

    // Whether the document carries exported variables.
    virtual bool GetExportedVariables() const = 0;
};
