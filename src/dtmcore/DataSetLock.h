#pragma once

#include "dtmbaselibrary/foundation/CatchLadder.h"
#include "dtmbaselibrary/frame/DTMBase.h"
#include "dtmbaselibrary/frame/PersistenceManager.h"

// Asks for the lock of the DTM's data set, and gives it back at the end of the scope.
class CDataSetLock
{
public:
    explicit CDataSetLock(const CDTMBase& dtm) : m_manager(dtm.GetPersistenceManager()), m_held(m_manager->Lock()) {}

    ~CDataSetLock()
    {
        if (m_held)
            LogFailures(L"CDataSetLock::~CDataSetLock", [&] { m_manager->Unlock(); });
    }

    CDataSetLock(const CDataSetLock&) = delete;
    CDataSetLock& operator=(const CDataSetLock&) = delete;

    // False when the frame refused.
    explicit operator bool() const { return m_held; }

    // Both rewrite the image and ask the frame to save it; the first only when something has changed.
    void PublishChanges() const { m_manager->Publish(true, false); }
    void PublishAll() const { m_manager->Publish(true, true); }

private:
    const std::shared_ptr<CPersistenceManager> m_manager;
    const bool m_held;
};
