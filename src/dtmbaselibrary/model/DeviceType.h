#pragma once

#include "dtmbaselibrary/foundation/FdtEnums.h"
#include "dtmbaselibrary/foundation/XmlNode.h"
#include "dtmbaselibrary/frame/IPersistence.h"

#include <cstdint>
#include <string>
#include <string_view>

class IDTMStatus;
class Location;

// The state of the device that an icon or a bitmap shows.
using DeviceGraphicState = DocumentClassification;

enum class DocumentKind
{
    File = 0,
    Url = 1,
    Program = 2,
};

// A help file, web page or program that belongs to a device type.
struct DtmDocument
{
    DocumentKind kind = DocumentKind::File;
    std::wstring label;
    std::wstring fileOrUrl;
    std::wstring parameters; // of a program
};

// One fdt:DtmDeviceType element, read and changed in place. Objects that share an element, through Attach or
// CopyTo, see each other's changes and are used by one thread at a time.
//
// Without an element, whatever reads or changes it throws CBaseException (class is not initialized).
// Operations marked "logs" write any other failure to the log and give an empty result.
class CDeviceType : public IPersistence
{
public:
    CDeviceType() = default;

    // The first device type of a document. The owner is not owned and may be null.
    CDeviceType(const std::wstring& text, const IDTMStatus* owner);

    // A text that cannot be read throws and leaves the former element in place.
    void ReadFromXML(const std::wstring& text) override;
    std::wstring WriteToXML() const override;
    bool IsModified() const override { return m_modified; }
    void ResetModified() override { m_modified = false; }

    bool HasElement() const { return static_cast<bool>(m_element); }
    void Attach(CXmlDocument document, CXmlNode element, const IDTMStatus* owner);
    CXmlNode GetNode() const; // a deep copy of the element
    void CopyTo(CDeviceType& target) const;
    bool IsEqual(const CDeviceType& other) const;

    // A missing attribute reads as the empty text; as a number it throws std::invalid_argument.
    std::wstring GetVerInfo_Date(bool formatted) const; // formatted: as the user's short date
    std::wstring GetVerInfo_Version() const;
    std::wstring GetVerInfo_Name() const;
    std::wstring GetVerInfo_Vendor() const;
    std::wstring GetDeviceTypeInformation() const;
    std::wstring GetDeviceTypeInformationPath() const;
    std::wstring GetSubDeviceType() const;
    std::wstring GetDtmDevTypeID() const;
    std::uint32_t GetDtmDevTypeIDVersion() const;
    std::uint32_t GetManufacturerId() const;
    std::uint32_t GetDeviceTypeId() const;

    void SetVersionInfo(std::wstring_view name, std::wstring_view vendor, std::wstring_view version,
                        std::wstring_view date);
    void SetSubDeviceType(std::wstring_view subDeviceType);
    void SetDeviceTypeId(std::uint32_t id);
    void SetDtmDevTypeID(std::wstring_view id);                      // logs
    void SetDtmDevTypeIDVersion(std::int32_t version);               // logs
    void SetDeviceTypeInformationFromString(std::wstring_view text); // logs
    void SetDeviceTypeInformationFromFile(const std::wstring& path); // logs

    void AddBusCategory(std::wstring_view id, std::wstring_view name, CommunicationType type);
    bool HasProtocol(std::wstring_view busCategoryId) const;

    // DTMProtocolsSchema documents; without a category to report they throw (no protocols available).
    // A category that names no communication type counts as required, and is marked so in the element.
    std::wstring ExtractSupportedProtocols() const;
    std::wstring ExtractRequiredProtocols() const;

    std::wstring GetDeviceIcon(DeviceGraphicState state) const;   // logs
    std::wstring GetDeviceBitmap(DeviceGraphicState state) const; // logs
    void AddDeviceIcon(DeviceGraphicState state, std::wstring_view path);
    void AddDeviceBitmap(DeviceGraphicState state, std::wstring_view path);

    // Language 0 is none. Only the fields that the entry found has are written to `document`. Logs.
    bool GetDtmDocument(DocumentType classification, std::uint32_t languageId, DtmDocument& document) const;
    void AddDtmDocument(DocumentType classification, std::uint32_t languageId, const DtmDocument& document);

    std::wstring GetCurrentDataSetFormat() const; // logs
    void AddCurrentDataSetFormat(std::wstring_view dataSetId, std::wstring_view description);
    void AddSupportedDataSetFormat(std::wstring_view dataSetId, LevelOfSupport level, std::wstring_view description);

private:
    const CXmlNode& RequireElement(const Location& location) const;
    void Write(std::wstring_view attribute, std::wstring_view value);

    CXmlNode m_element;
    CXmlDocument m_document;
    bool m_modified = true;
    const IDTMStatus* m_owner = nullptr;
};
