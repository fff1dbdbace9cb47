#pragma once

#include "platform/com/Ptr.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CDTMBase;
class CDtmDeviceList;
class CDTMProxy;
struct IEditDTMAddrDialog;

// One row of the address list.
struct ChildDTMProp
{
    std::wstring systemTag;
    std::wstring tag;
    std::wstring address;
    std::wstring deviceType;
    std::wstring manufacturer;
};

// The Device DTMs below the channel. Their tags and short addresses are changed in their own parameter documents,
// never on the loop. Frame's thread; every call to the frame, a child or the dialog may come back in here.
class CChildDevices
{
public:
    explicit CChildDevices(CDTMBase& dtm);
    ~CChildDevices();

    // Makes it the current child, and asks the frame to open the address dialog for it.
    void Add(CDTMProxy& child);
    void Remove(const std::wstring& systemTag);
    // Lets go of the children's interfaces, after which nothing can be written to an added child.
    void ReleaseChildren();
    void Clear();

    // The child that was added last, as it was added or last set. The values are absent once it is removed.
    const std::wstring& GetCurrentSystemTag() const { return m_current; }
    std::optional<std::wstring> GetCurrentTag() const;
    std::optional<short> GetCurrentAddress() const;

    // For a child that was added. True when it accepted.
    bool SetTag(const std::wstring& systemTag, const std::wstring& tag);
    bool SetAddress(const std::wstring& systemTag, short address);

    // Fills the address list from the frame's topology. A dialog that is given is kept for later changes.
    void UpdateDialog(IDispatch* dialog, const std::wstring& excludedSystemTag);
    void ReleaseDialog();

    // Confines the next ChangeAddress to the child that the address list was given as that row.
    void SelectRow(long index);

    // For any child in the topology; a refusal is reported to the frame. The first takes the first child that looks
    // like the row, whose system tag it does not look at.
    bool ChangeAddress(const ChildDTMProp& row, short newAddress);
    void SetAddresses(const CDtmDeviceList& devices);

private:
    struct ChildDTMEntry;

    std::shared_ptr<ChildDTMEntry> Find(const std::wstring& systemTag) const;
    std::vector<std::wstring> CollectSystemTags() const;
    std::vector<ChildDTMProp> RefreshChildDTMPropList(const std::wstring& excludedSystemTag) const;
    bool WriteChildAddress(const std::wstring& systemTag, const std::wstring& address);
    bool TryWriteAddress(const std::wstring& systemTag, std::optional<std::uint8_t> address);

    CDTMBase& m_dtm;
    std::map<std::wstring, std::shared_ptr<ChildDTMEntry>> m_added; // shared with a call that is under way
    std::wstring m_current;
    com::Ptr<IEditDTMAddrDialog> m_dialog;
    std::vector<ChildDTMProp> m_listed;     // as the address list was last filled
    std::optional<std::wstring> m_selected; // a system tag; empty for a row that was never listed
};
