#pragma once

#include "dtmbaselibrary/communication/IConnection.h"
#include "dtmbaselibrary/foundation/GitCookie.h"

#include <atomic>
#include <map>

// Reaches its client through the global interface table only, so any thread may use it once it is attached.
class CConnection : public CReferenceCounted<IConnection>
{
public:
    // Forgets an earlier client and takes a new communication reference.
    void Attach(IFdtCommunicationEvents* peer);

    com::Ptr<IFdtCommunicationEvents> GetInterface() const override;
    std::wstring GetConnectionId() const override { return m_id; }
    void SetProperty(const std::wstring& key, const std::wstring& value) override;
    std::wstring GetProperty(const std::wstring& key) const override;
    void MarkEnding() noexcept override { m_ending = true; }
    bool IsEnding() const noexcept override { return m_ending; }
    void Clear() noexcept override;

    // Keeps the calling thread's proxy of the client alive, so that it is not built anew for each answer.
    void Optimize() override;
    void Deoptimize() noexcept override;

private:
    GitCookie<IFdtCommunicationEvents> m_peer;
    std::wstring m_id;
    std::map<std::wstring, std::wstring> m_properties;
    com::Ptr<IFdtCommunicationEvents> m_cachedPeer;
    std::atomic<bool> m_ending = false;
};
