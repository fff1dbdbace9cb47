#pragma once

#include "dtmbaselibrary/foundation/CriticalSection.h"

#include <atomic>
#include <list>
#include <memory>
#include <string>
#include <vector>

class IContainerServices;
class IDTMNotification;
class IFunction;
struct IUnknown;

// What a control is told through IUpdateUI.
enum class UINotification : long
{
    Status = 1,        // a DTMInfo element with the one attribute that changed
    ExplorerEvent = 3, // an event for the explorer view
    LogText = 13,      // one line of the communication log
};

// The DTM's open user interfaces. Any thread may notify or ask; notifications are delivered in order on a thread of
// the manager's own. Controls are registered and removed, and the manager is shut down, on the frame's thread.
class CUIManager
{
public:
    // For a name that carries no function number.
    static constexpr int kNoFunction = -1;

    CUIManager();
    ~CUIManager();

    CUIManager(const CUIManager&) = delete;
    CUIManager& operator=(const CUIManager&) = delete;

    void Initialize(IContainerServices* services, IDTMNotification* notification);

    void RegisterUserInterface(const std::wstring& name, const std::wstring& invokeId, IUnknown* control);
    void UnregisterUserInterface(const std::wstring& invokeId);

    // A notification for a control that is not open, or one after Shutdown, is dropped.
    void NotifyUserInterface(const std::wstring& name, UINotification kind, const std::wstring& data);
    void NotifyAllUserInterfaces(UINotification kind, const std::wstring& data);
    // Tells all controls the new value, a word or a number, of one attribute of the DTMInfo element.
    void BroadcastStatus(const std::wstring& attribute, const std::wstring& value);

    bool IsUserInterfaceOpen(const std::wstring& name, int functionNumber = kNoFunction) const;
    bool HasOpenUserInterfaces() const;

    // Asks the frame to open the function's user interface; true when it agrees.
    bool CreateFunctionCallDocument(const IFunction* function);

    // Returns at once, so that the control that asks is not closed under its own call. True when the request is on
    // its way to the frame.
    bool CloseUserInterface(const std::wstring& invokeId);

    // Asks the frame to close every control, and gives the controls a moment to unregister.
    void CloseAll();

    // Drops the queued notifications, closes the controls and ends the notification thread, dispatching messages while
    // it waits. Controls that stayed open can still unregister afterwards.
    void Shutdown();

private:
    struct _RegisteredUserControl;
    class _Notification;
    class _CloseActiveXRequestFunctionObject;
    class PredicateRemoveNotification;
    struct Notifier;

    void AddRegisteredControl(const std::wstring& name, const std::wstring& invokeId, IUnknown* control);
    void RemoveControl(const std::wstring& invokeId);
    void DestroyControl(std::unique_ptr<_RegisteredUserControl> record);
    std::vector<std::wstring> CollectInvokeIds() const;

    // The caller of these two holds m_lock.
    const _RegisteredUserControl* FindControl(const std::wstring& name, int functionNumber) const;
    void QueueNotification(DWORD cookie, UINotification kind, const std::wstring& data);

    void RemoveNotifications(DWORD cookie);
    void PauseNotifications();
    void ResumeNotifications();
    void StopNotifications();

    IContainerServices* m_services = nullptr;
    IDTMNotification* m_notification = nullptr;

    Threading::CCriticalSection m_lock; // taken before the queue's lock, and never held across a COM call
    std::list<std::unique_ptr<_RegisteredUserControl>> m_controls;
    std::atomic<bool> m_closing = false; // set under m_lock
    std::atomic<bool> m_queueRunning = false;
    const std::shared_ptr<Notifier> m_notifier;
};
