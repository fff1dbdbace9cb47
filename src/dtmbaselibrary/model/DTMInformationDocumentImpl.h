#pragma once

#include "dtmbaselibrary/model/DTMInformationDocument.h"

class IDTMStatus;

// Keeps the information document in a DOM.
class CDTMInformationDocumentImpl : public CDTMInformationDocument
{
public:
    // Not owned. Without an owner the frame counts as an FDT 1.2 frame.
    void SetOwner(const IDTMStatus* owner) { m_owner = owner; }

    // Replaces the attribute values of the form {key} by their language texts.
    void Translate();

    void SetFdtVersion(std::uint32_t major, std::uint32_t minor, std::uint32_t release, std::uint32_t build) override;
    void GetFdtVersion(std::uint32_t& major, std::uint32_t& minor, std::uint32_t& release,
                       std::uint32_t& build) const override;
    void SetVersionInformation(std::wstring_view name, std::wstring_view vendor, std::wstring_view version,
                               std::wstring_view date) override;
    void AddSchemaPath(std::wstring_view busCategory, std::wstring_view path) override;
    void AddDeviceType(const CDeviceType* deviceType) override;
    std::wstring GetXML() const override;
    void LoadTemplate(std::wstring_view text) override;
    void LoadTemplateFromFile(std::wstring_view path) override;
    CXmlDocument GetDocument() const override { return m_document; }
    int GetDeviceTypeCount() const override;
    bool GetDeviceType(int index, CDeviceType& deviceType) const override;
    bool IsDeviceTypeSupported(const CDeviceType& deviceType) const override;

private:
    bool IsFdt121() const;

    CXmlDocument m_document;
    const IDTMStatus* m_owner = nullptr;
};
