#pragma once

#include "dtmbaselibrary/model/BusInformation.h"
#include "dtmbaselibrary/model/LinkedDTMList.h"

#include <vector>

// Holds no reference to its child between calls: every access borrows it from the frame anew.
class CLinkedDTMImpl : public CLinkedDTM
{
public:
    bool Initialize(const std::wstring& systemTag, std::unique_ptr<CBusInformation> busInformation,
                    IContainerServices* services) override;
    void SetBusInformation(const std::wstring& xml) override;
    std::wstring GetBusInformation() const override;
    std::wstring GetTag() const override;
    std::wstring GetName() const override;

private:
    bool ReadFromChild();

    IContainerServices* m_services = nullptr;
    std::wstring m_systemTag;
    std::unique_ptr<CBusInformation> m_busInformation;
    std::wstring m_tag;
    std::wstring m_name;
};

// The list behind the DTM's ILinkedDTMList.
class CLinkedDTMListImpl : public CLinkedDTMList
{
public:
    void SetTopology(IContainerServices* services) override;
    void Refresh(const std::wstring& systemTag, const std::wstring& protocol, const std::wstring& busCategory) override;
    void Clear() override;
    int GetCount() const override;
    std::shared_ptr<CLinkedDTM> GetAt(int index) const override;

private:
    std::vector<std::shared_ptr<CLinkedDTM>> m_entries;
    IContainerServices* m_services = nullptr;
};
