#pragma once

#include <string>

class CDtmDeviceList;
class CDTMProxy;

// The hooks through which a channel asks its DTM about parameters and children, with neutral defaults.
// Called on the frame's thread; the channel logs what a hook throws and refuses the call.
class CChannelCallbackBase
{
public:
    virtual ~CChannelCallbackBase() = default;

    // A parameter document of the DTM's own, "UNSUPPORTED" for none at all, or the empty text to let the
    // channel answer with its own.
    virtual std::wstring QueryChannelParameters(const std::wstring& /*channelId*/, const std::wstring& /*protocolId*/)
    {
        return {};
    }

    virtual bool ValidateChannelParameters(const std::wstring& /*channelId*/, const std::wstring& /*protocolId*/,
                                           const std::wstring& /*parameters*/)
    {
        return true;
    }

    virtual void OnChildrenChanged(const std::wstring& /*channelId*/, CDTMProxy& /*child*/, bool /*added*/) {}

    virtual bool ValidateChild(const std::wstring& /*channelId*/, CDTMProxy& /*child*/, bool /*adding*/)
    {
        return true;
    }

    // The list goes back to the frame as the hook leaves it.
    virtual void SetChildrenAddresses(const std::wstring& /*channelId*/, CDtmDeviceList& /*devices*/) {}
};
