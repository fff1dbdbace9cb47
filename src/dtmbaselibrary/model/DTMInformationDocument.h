#pragma once

#include "dtmbaselibrary/foundation/XmlNode.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class CDeviceType;

// The document of IDtmInformation::GetInformation: who the DTM is and which device types it serves.
// One thread at a time may use it. Failures are thrown as CBaseException.
class CDTMInformationDocument
{
public:
    virtual ~CDTMInformationDocument() = default;

    // Release and build are written and read only for an FDT 1.2.1 frame.
    virtual void SetFdtVersion(std::uint32_t major, std::uint32_t minor, std::uint32_t release,
                               std::uint32_t build) = 0;
    virtual void GetFdtVersion(std::uint32_t& major, std::uint32_t& minor, std::uint32_t& release,
                               std::uint32_t& build) const = 0;

    virtual void SetVersionInformation(std::wstring_view name, std::wstring_view vendor, std::wstring_view version,
                                       std::wstring_view date) = 0;
    virtual void AddSchemaPath(std::wstring_view busCategory, std::wstring_view path) = 0;
    virtual void AddDeviceType(const CDeviceType* deviceType) = 0; // appends a copy; null adds nothing
    virtual std::wstring GetXML() const = 0;

    // Attribute values of the form {key} become language texts. A failed load leaves no document.
    virtual void LoadTemplate(std::wstring_view text) = 0;
    virtual void LoadTemplateFromFile(std::wstring_view path) = 0;

    virtual CXmlDocument GetDocument() const = 0; // empty before a load
    virtual int GetDeviceTypeCount() const = 0;

    // Attaches `deviceType` to the element of that index, from 0; false when there is none.
    virtual bool GetDeviceType(int index, CDeviceType& deviceType) const = 0;

    // Whether one of the device types has the same dtmDevTypeID and name.
    virtual bool IsDeviceTypeSupported(const CDeviceType& deviceType) const = 0;
};

// A document without content or owner.
std::unique_ptr<CDTMInformationDocument> CreateDTMInformationDocument();
