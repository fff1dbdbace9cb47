#include "dtmbaselibrary/frame/PersistenceManager.h"

#include "dtmbaselibrary/foundation/CatchLadder.h"
#include "dtmbaselibrary/foundation/StreamWrapper.h"
#include "dtmbaselibrary/frame/IContainerServices.h"
#include "dtmbaselibrary/frame/IDTMBaseCallback.h"
#include "dtmbaselibrary/frame/IDTMNotification.h"
#include "dtmbaselibrary/frame/IDTMStatus.h"
#include "dtmbaselibrary/frame/IInternalPersistenceAdapter.h"
#include "dtmbaselibrary/frame/StorageHeader.h"
#include "dtmbaselibrary/model/DeviceType.h"

#include <algorithm>

namespace {

// The end of a stream reads as an empty text. Taken for a stored one, it would wipe the part's settings.
std::wstring ReadStoredText(CStreamWrapper& source)
{
    const std::uint32_t start = source.GetDataSizeInBytes();
    std::wstring text = source.ReadString();
    if (source.GetDataSizeInBytes() == start) {
        throw CBaseException(L"CPersistenceManager::ReadFromStream", ErrorCode::StreamError,
                             L"The data set ends too early");
    }
    return text;
}

} // namespace

CPersistenceManager::CPersistenceManager() : m_image(CStreamWrapper::CreateMemoryStream()) {}

CPersistenceManager::~CPersistenceManager()
{
    if (m_lockCount != 0)
        LogError({}, L"CPersistenceManager::~CPersistenceManager", L"Missing UnlockDataSet!");
}

void CPersistenceManager::Initialize(IDTMStatus* status, IDTMNotification* notification, IContainerServices* container,
                                     IDTMBaseCallback* callback, IInternalPersistenceAdapter* adapter)
{
    m_status = status;
    m_notification = notification;
    m_container = container;
    m_callback = callback;
    m_adapter = adapter;
}

void CPersistenceManager::RegisterPersistence(IPersistence* part)
{
    CAutoLock lock(m_imageSection);
    // A DTM is set up a second time when the frame starts it anew after a failed load.
    if (std::ranges::find(m_parts, part) == m_parts.end())
        m_parts.push_back(part);
}

bool CPersistenceManager::IsDirty() const
{
    CAutoLock lock(m_imageSection);
    return m_dirty;
}

void CPersistenceManager::SetDirty(bool dirty)
{
    CAutoLock lock(m_imageSection);
    m_dirty = dirty;
}

std::uint32_t CPersistenceManager::GetImageSize() const
{
    CAutoLock lock(m_imageSection);
    return m_imageSize;
}

// ---- The data-set lock ----

bool CPersistenceManager::Lock()
{
    Threading::CScopedLock lock(&m_logicalLock);
    if (m_unlockPending) {
        // The hold that was kept for the frame's save passes to the caller.
        m_unlockPending = false;
        return true;
    }
    if (m_lockCount == 0 && !m_container->LockDataSet())
        return false;
    ++m_lockCount;
    return true;
}

void CPersistenceManager::Unlock()
{
    Threading::CScopedLock lock(&m_logicalLock);
    if (m_lockCount == 0)
        return;
    if (m_lockCount > 1) {
        --m_lockCount;
    } else if (IsDirty()) {
        m_unlockPending = true;
        m_notification->SignalSaveRequest();
    } else {
        ExecuteUnlock();
    }
}

void CPersistenceManager::SetLockedElsewhere(bool locked)
{
    Threading::CScopedLock lock(&m_logicalLock);
    m_lockedElsewhere = locked;
}

bool CPersistenceManager::CheckLock()
{
    Threading::CScopedLock lock(&m_logicalLock);
    const bool held = m_lockCount != 0 && !m_lockedElsewhere;
    if (!held) {
        LogError([this] { return m_status->GetTag(); }, L"CPersistenceManager::Publish()",
                 L"Publish was called without having a lock!");
    }
    return held;
}

void CPersistenceManager::ExecuteUnlock()
{
    // Settled first: a frame that saves again inside UnlockDataSet must not find the unlock still pending.
    --m_lockCount;
    m_unlockPending = false;
    if (!m_container->UnlockDataSet()) {
        const CBaseException refusal(L"CPersistenceManager::ExecuteUnlock()", ErrorCode::CannotUnlockDataSet);
        m_notification->SignalError(refusal.GetErrorText());
    }
}

// ---- Writing the image ----

bool CPersistenceManager::Publish(bool checkLock, bool force)
{
    if (checkLock && !CheckLock())
        return false;

    CAutoLock lock(m_imageSection);
    if (force || HasChanges())
        UpdateHeldStream();
    const bool unsaved = m_dirty;
    lock.Unlock();

    if (checkLock && unsaved)
        m_notification->SignalSaveRequest();
    return true;
}

bool CPersistenceManager::HasChanges() const
{
    return m_rewriteFailed || m_adapter->IsModified() || m_repository.IsDirty() ||
           std::ranges::any_of(m_parts, &IPersistence::IsModified);
}

// Each modified flag is cleared before its value is read, so that a change made meanwhile on another thread
// is still noticed by the next Publish. Should writing fail, m_rewriteFailed stands in for those flags.
void CPersistenceManager::UpdateHeldStream()
{
    CAutoLock lock(m_imageSection);
    const com::Ptr<IStream> stream = CStreamWrapper::CreateMemoryStream();
    CStreamWrapper image(stream.Get());

    m_rewriteFailed = true;
    WriteData(image);
    WriteParts(image);
    m_imageSize = image.GetDataSizeInBytes();
    m_image = stream;
    m_rewriteFailed = false;
    m_dirty = true;
}

void CPersistenceManager::WriteData(CStreamWrapper& image)
{
    CStorageHeader header;
    header.partCount = static_cast<std::uint32_t>(m_parts.size());
    header.Write(image);

    m_adapter->ClearModified();
    image.WriteString(m_adapter->GetDeviceTypeText());
    image.WriteDWORD(static_cast<std::uint32_t>(m_adapter->GetDataSetState()));
    image.WriteDWORD(m_adapter->GetIsModifiedInDevice() ? 1 : 0);

    m_repository.ClearDirty();
    m_repository.Save(image);
}

void CPersistenceManager::WriteParts(CStreamWrapper& image)
{
    for (IPersistence* part : m_parts) {
        part->ResetModified();
        image.WriteString(part->WriteToXML());
    }
}

// ---- Saving ----

void CPersistenceManager::Save(IStream* target, bool clearDirty)
{
    WriteToStream(target, clearDirty);
}

void CPersistenceManager::WriteToStream(IStream* target, bool clearDirty)
{
    const Location here(L"CPersistenceManager::WriteToStream");
    const bool wasDirty = IsDirty();
    CBaseException failure = CatchFailure(here, [&] {
        FireOnBeginExportingDataSet();
        const com::Ptr<IStream> saved = CopyImageTo(target, clearDirty);
        if (wasDirty && clearDirty)
            m_notification->SignalParameterChanged();
        // What was published meanwhile still needs the lock for a save of its own.
        Threading::CScopedLock lock(&m_logicalLock);
        if (m_unlockPending && IsHeldImage(saved))
            ExecuteUnlock();
    });
    FireOnEndExportingDataSet();
    if (failure.IsLogRequired())
        failure.Rethrow(here);
}

// Gives the image that was copied. The frame's stream may be a proxy, whose calls let further saves and changes in,
// so it is written from a private copy.
com::Ptr<IStream> CPersistenceManager::CopyImageTo(IStream* target, bool clearDirty)
{
    const com::Ptr<IStream> copy = CStreamWrapper::CreateMemoryStream();
    CAutoLock lock(m_imageSection);
    const com::Ptr<IStream> image = m_image;
    CStreamWrapper(image.Get()).ResetSeekPointer();
    const std::uint32_t size = CopyStreamData(image.Get(), copy.Get(), m_imageSize);
    lock.Unlock();

    CStreamWrapper(copy.Get()).ResetSeekPointer();
    CopyStreamData(copy.Get(), target, size);

    const CAutoLock relock(m_imageSection);
    if (clearDirty && IsHeldImage(image))
        m_dirty = false;
    return image;
}

bool CPersistenceManager::IsHeldImage(const com::Ptr<IStream>& image) const
{
    CAutoLock lock(m_imageSection);
    return image == m_image;
}

// ---- Loading ----

void CPersistenceManager::Load(IStream* source)
{
    const com::Ptr<IStream> keepAlive(source);
    ReadFromStream(source);
}

void CPersistenceManager::ReadFromStream(IStream* source)
{
    const Location here(L"CPersistenceManager::ReadFromStream");
    CBaseException failure = CatchFailure(here, [&] { ReadDataSet(source); });
    FireOnEndImportingDataSet();
    if (failure.IsLogRequired())
        failure.Rethrow(here);
}

void CPersistenceManager::ReadDataSet(IStream* stream)
{
    CStreamWrapper source(stream);
    source.FindInitialReadPosition();
    // The header remembers this same position, so it is still the stored one at the end.
    const std::uint32_t start = source.StoreSeekPointer();
    CStorageHeader header;
    header.Read(source);

    CDeviceType deviceType;
    deviceType.ReadFromXML(ReadStoredText(source));
    if (!m_callback->Callback_IsDeviceTypeSupported(deviceType))
        throw CBaseException(L"CPersistenceManager::HandleReadStream", ErrorCode::DeviceTypeNotSupported);
    const bool isFirstDeviceType = m_adapter->IsDeviceTypeEmpty();
    if (isFirstDeviceType)
        HandleReadStream(deviceType);
    SetDirty(!isFirstDeviceType);
    FireOnBeginImportDataSet();

    CAutoLock lock(m_imageSection);
    ReadData(source, header, deviceType);
    ReadParts(source, header);

    const std::uint32_t size = source.GetDataSizeInBytes() - start;
    const com::Ptr<IStream> image = CStreamWrapper::CreateMemoryStream();
    source.RestoreSeekPointer();
    m_imageSize = CopyStreamData(stream, image.Get(), size);
    m_image = image;
}

void CPersistenceManager::HandleReadStream(CDeviceType& deviceType)
{
    if (m_status->GetState() == DtmState::Zombie) {
        throw CBaseException(L"CPersistenceManager::HandleReadStream", ErrorCode::RejectedByStateMachine,
                             L"Reload in state Zombie not allowed!");
    }
    m_callback->Callback_SetDeviceType(deviceType);
}

void CPersistenceManager::ReadData(CStreamWrapper& source, const CStorageHeader& header, CDeviceType& deviceType)
{
    m_adapter->AssignDeviceType(deviceType);
    if (header.version >= ImageVersion::DataSetState)
        m_adapter->SetDataSetState(static_cast<DataSetState>(source.ReadDWORD()));
    if (header.version >= ImageVersion::ModifiedInDevice)
        m_adapter->SetIsModifiedInDevice(source.ReadDWORD() != 0);
    if (header.version >= ImageVersion::Repository)
        m_repository.Load(source);
    m_adapter->ClearModified();
}

void CPersistenceManager::ReadParts(CStreamWrapper& source, const CStorageHeader& header)
{
    std::size_t count = m_parts.size();
    if (header.version != ImageVersion::Headerless)
        count = std::min<std::size_t>(count, header.partCount);
    for (std::size_t i = 0; i < count; ++i) {
        m_parts[i]->ReadFromXML(ReadStoredText(source));
        m_parts[i]->ResetModified();
    }
}

// ---- Library notifications ----

void CPersistenceManager::FireOnBeginImportDataSet()
{
    Fire(LibraryNotification::BeginImportDataSet, L"CPersistenceManager::FireOnBeginImportDataSet");
}

void CPersistenceManager::FireOnEndImportingDataSet()
{
    Fire(LibraryNotification::EndImportDataSet, L"CPersistenceManager::FireOnEndImportingDataSet");
}

void CPersistenceManager::FireOnBeginExportingDataSet()
{
    Fire(LibraryNotification::BeginExportDataSet, L"CPersistenceManager::FireOnBeginExportingDataSet");
}

void CPersistenceManager::FireOnEndExportingDataSet()
{
    Fire(LibraryNotification::EndExportDataSet, L"CPersistenceManager::FireOnEndExportingDataSet");
}

void CPersistenceManager::Fire(LibraryNotification kind, const Location& event)
{
    const auto source = [&] { return event.ToString(); };
    LogFailures({}, source, [&] { m_callback->Callback_LibraryNotification(kind); });
}
