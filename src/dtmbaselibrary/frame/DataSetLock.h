#pragma once

#include <memory>

class CDTMBase;
class CPersistenceManager;

// Asks for the lock of a DTM's data set in order to change it, and gives it back at the end of the scope.
class CDataSetLock
{
public:
    explicit CDataSetLock(const CDTMBase& dtm);
    ~CDataSetLock();
    CDataSetLock(const CDataSetLock&) = delete;
    CDataSetLock& operator=(const CDataSetLock&) = delete;

    // False when the frame refused, or reports a lock of somebody else. A change could not be stored then.
    explicit operator bool() const { return m_mayChange; }

    // Both rewrite the image and ask the frame to save it; the first only when something has changed.
    // They throw when that cannot be done.
    void PublishChanges() const { Publish(false); }
    void PublishAll() const { Publish(true); }

private:
    void Publish(bool force) const;

    const std::shared_ptr<CPersistenceManager> m_manager;
    const bool m_held;
    const bool m_mayChange;
};
