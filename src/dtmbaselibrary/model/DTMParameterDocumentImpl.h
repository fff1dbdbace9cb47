#pragma once

#include "dtmbaselibrary/model/DTMParameterDocument.h"

class IParameterDocumentOwner;

// The parameter document. With an owner it is that DTM's own; without, it holds whatever is loaded into it.
class CDTMParameterDocumentImpl : public CDTMParameterDocument
{
public:
    // Loads the given document untranslated, or the built-in template when the text is empty.
    void Init(IParameterDocumentOwner* owner, const std::wstring& xml = {});

    std::wstring GetParameters() override;
    std::wstring GetXML() const override;
    CXmlDocument GetDocumentInterface() const override;
    void LoadTemplate(const std::wstring& xml) override;
    void LoadTemplateFromFile(const std::wstring& path) override;
    void LoadFromXML(const std::wstring& xml) override;
    void SetDataSetState(DataSetState state) override;
    DataSetState GetDataSetState() const override;
    void SetTag(const std::wstring& tag) override;
    std::wstring GetTag() const override;
    void SetBusInformation(const CBusInformation& busInformation) override;
    void GetBusInformation(CBusInformation& busInformation) const override;
    void SetModifiedInDevice(bool modified) override;
    bool GetModifiedInDevice() const override;
    bool GetExportedVariables() const override;

private:
    void Translate();
    void FillTemplate();
    void FillTag();
    void FillStorageState();
    void FillDataSetState();
    void FillDeviceType();
    void FillChannels();
    void FillChannelInformation(const CXmlNode& reference, IUnknown* channel);
    void FillModifiedInDevice();

    CXmlDocument m_document;
    IParameterDocumentOwner* m_owner = nullptr;
};
