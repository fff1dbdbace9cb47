#pragma once

#include "dtmbaselibrary/foundation/CriticalSection.h"
#include "dtmbaselibrary/foundation/LogicalThreadLock.h"
#include "dtmbaselibrary/foundation/Repository.h"
#include "dtmbaselibrary/frame/IPersistence.h"
#include "dtmbaselibrary/frame/LibraryNotification.h"
#include "platform/com/Ptr.h"

#include <objidl.h>

#include <cstdint>
#include <vector>

class CDeviceType;
class CStreamWrapper;
class IContainerServices;
class IDTMBaseCallback;
class IDTMNotification;
class IDTMStatus;
class IInternalPersistenceAdapter;
class Location;
struct CStorageHeader;

// Keeps the DTM's data set as a finished byte image, and runs the DTM's side of the frame's data-set lock.
// Any thread may call it. A change goes: Lock, change, Publish, Unlock; the frame then saves the image.
class CPersistenceManager
{
public:
    CPersistenceManager();
    ~CPersistenceManager();
    CPersistenceManager(const CPersistenceManager&) = delete;
    CPersistenceManager& operator=(const CPersistenceManager&) = delete;

    void Initialize(IDTMStatus* status, IDTMNotification* notification, IContainerServices* container,
                    IDTMBaseCallback* callback, IInternalPersistenceAdapter* adapter);
    // Parts are stored in the order of their first registration, and are not owned.
    void RegisterPersistence(IPersistence* part);
    IRepository& GetRepository() { return m_repository; }

    // True when the DTM holds the lock afterwards. Holders are counted; only the first asks the frame.
    bool Lock();
    // When the last holder leaves unsaved data, the frame is asked to save and its lock is kept until it does.
    void Unlock();
    void SetLockedElsewhere(bool locked);
    // Whether the DTM holds the lock and the frame reports none of somebody else. Logs an error otherwise.
    bool CheckLock();

    // Rewrites the image when something changed, or when forced. With checkLock, the caller must hold the
    // lock, and the frame is asked to save whatever it has not stored yet. False when that check fails.
    bool Publish(bool checkLock, bool force);
    // Rewrites the image whatever changed. A failure leaves the former image in place.
    void UpdateHeldStream();

    // Copy the image as last published to the frame's stream, and read the DTM's data from one.
    // Both throw CBaseException.
    void Save(IStream* target, bool clearDirty);
    void Load(IStream* source);

    // Whether the image holds data that the frame has not stored.
    bool IsDirty() const;
    std::uint32_t GetImageSize() const;

private:
    void ExecuteUnlock();

    bool HasChanges() const;
    void WriteData(CStreamWrapper& image);
    void WriteParts(CStreamWrapper& image);
    void WriteToStream(IStream* target, bool clearDirty);
    com::Ptr<IStream> CopyImageTo(IStream* target, bool clearDirty);
    bool IsHeldImage(const com::Ptr<IStream>& image) const;

    void ReadFromStream(IStream* source);
    void ReadDataSet(IStream* source);
    void HandleReadStream(CDeviceType& deviceType);
    void ReadData(CStreamWrapper& source, const CStorageHeader& header, CDeviceType& deviceType);
    void ReadParts(CStreamWrapper& source, const CStorageHeader& header);
    void SetDirty(bool dirty);

    void FireOnBeginImportDataSet();
    void FireOnEndImportingDataSet();
    void FireOnBeginExportingDataSet();
    void FireOnEndExportingDataSet();
    void Fire(LibraryNotification kind, const Location& event);

    IDTMStatus* m_status = nullptr;
    IDTMNotification* m_notification = nullptr;
    IContainerServices* m_container = nullptr;
    IDTMBaseCallback* m_callback = nullptr;
    IInternalPersistenceAdapter* m_adapter = nullptr;

    // Held while the frame is called, whose nested Save may come back on another thread of the same
    // call chain. Taken before m_imageSection, never after it.
    Threading::CLogicalThreadLock m_logicalLock;
    std::uint32_t m_lockCount = 0;
    bool m_unlockPending = false;
    bool m_lockedElsewhere = false;

    Threading::CCriticalSection m_imageSection;
    std::vector<IPersistence*> m_parts;
    CRepository m_repository;
    com::Ptr<IStream> m_image; // replaced as a whole, never written over
    std::uint32_t m_imageSize = 0;
    bool m_dirty = true;
    bool m_rewriteFailed = false;
};
