#pragma once

#include <memory>
#include <string>

class CBusInformation;
class IContainerServices;

// One child Device DTM, as it was when it was last read. Used on the frame's thread.
class CLinkedDTM
{
public:
    virtual ~CLinkedDTM() = default;

    // Reads the child; a child that cannot be read is logged and gives false.
    virtual bool Initialize(const std::wstring& systemTag, std::unique_ptr<CBusInformation> busInformation,
                            IContainerServices* services) = 0;

    // Writes the text's BusInformation element into the child. After a failure the entry keeps its values.
    virtual void SetBusInformation(const std::wstring& xml) = 0;
    virtual std::wstring GetBusInformation() const = 0;
    virtual std::wstring GetTag() const = 0;
    virtual std::wstring GetName() const = 0;
};

// The children that the frame has linked below the DTM, in the frame's order. Used on the frame's thread.
class CLinkedDTMList
{
public:
    virtual ~CLinkedDTMList() = default;

    virtual void SetTopology(IContainerServices* services) = 0;

    // Rebuilds the list, leaving out the children that cannot be read.
    virtual void Refresh(const std::wstring& systemTag, const std::wstring& protocol,
                         const std::wstring& busCategory) = 0;
    virtual void Clear() = 0;
    virtual int GetCount() const = 0;

    // Never null: an index outside the list throws. The entry is shared, because writing to a child calls the frame,
    // which may have the list refreshed meanwhile.
    virtual std::shared_ptr<CLinkedDTM> GetAt(int index) const = 0;
};
