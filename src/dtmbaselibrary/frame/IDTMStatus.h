#pragma once

#include "dtmbaselibrary/foundation/FdtEnums.h"
#include "dtmbaselibrary/frame/CallCondition.h"
#include "dtmbaselibrary/frame/DtmState.h"

#include <string>

// What a running communication reports. Ongoing reaches the user interfaces at most ten times a second.
enum class CommunicationActivity
{
    None = 0,
    Ended = 1,
    Started = 2,
    Ongoing = 3,
};

// The DTM's state and status values, and the admission of calls in that state. Any thread may call it.
// A change of a status value is broadcast to the open user interfaces.
class IDTMStatus
{
public:
    virtual ~IDTMStatus() = default;

    // Does nothing for the current state; throws for a transition that is neither allowed nor forced.
    // The context is empty, or the communication-error document that caused the change.
    virtual void SetState(DtmState state, bool force, const std::wstring& context) = 0;
    virtual void SetDataSetState(DataSetState state) = 0;
    virtual void SetIsCommunicating(CommunicationActivity activity) = 0;
    virtual void SetIsCommunicating(bool communicating) = 0;
    virtual DtmState GetState() const = 0;
    virtual DataSetState GetDataSetState() const = 0;

    // Both throw when the call is not admitted in the current state.
    virtual void VerifyCondition(OutgoingCondition condition) const = 0;
    virtual void VerifyCondition(CallCondition condition) const = 0;

    virtual bool IsBusy() const = 0;
    virtual void SetBusy(bool busy) = 0;
    // The tag that the user sees, which is also the source name of the DTM's log entries.
    virtual std::wstring GetTag() const = 0;
    // The frame's own name for this DTM instance; empty before IDtm::Environment.
    virtual std::wstring GetSystemTag() const = 0;
    virtual std::wstring GetVersionInfo() const = 0;
    virtual bool IsPrivateDialogEnabled() const = 0;
    // Sets the permission that IsPrivateDialogEnabled reports.
    virtual void CanOpenPrivateDialog(bool enabled) = 0;
    virtual bool IsFdtVersion121() const = 0;
    virtual std::wstring GetSystemGuiLabel() const = 0;
    virtual void SetSystemGuiLabel(const std::wstring& label) = 0;
    virtual void SetIsModifiedInDevice(bool modified) = 0;
    virtual bool GetIsModifiedInDevice() const = 0;
    // The language id in decimal.
    virtual std::wstring GetLanguage() const = 0;
};
