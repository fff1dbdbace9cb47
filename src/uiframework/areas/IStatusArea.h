/*
 * Defines the states that the status bar can show and the interface that sets them, one pane per
 * method. The callers name a state and leave the icon, text and tooltip that stand for it to the
 * implementation.
 */
#pragma once

#include <string>

enum class OnlineKind
{
    Online = 0,
    Offline = 1,
    GoingOnline = 2,
    GoingOffline = 3,
    Aborted = 4,
};

enum class DataSetKind
{
    Default = 0,
    ValidModified = 1,
    InvalidModified = 2,
    AllDataLoaded = 3,
};

// Names two subjects, the data set and the device, each in a plain and a locked form, or no
// subject.
enum class LockKind
{
    None = 0,
    DataSet = 1,
    DataSetLocked = 2,
    Device = 3,
    DeviceLocked = 4,
};

// The categories of NAMUR NE 107.
enum class DeviceStatusKind
{
    None = 0,
    Failure = 1,
    FunctionalCheck = 2,
    OffSpecification = 3,
    MaintenanceRequired = 4,
    Ok = 5,
};

// The status bar of a control. Panes 0, 1, 3 and 4 follow the DTM by themselves.
class IStatusArea
{
public:
    virtual ~IStatusArea() = default;

    virtual void ShowOnlineState(OnlineKind kind) = 0;           // pane 0
    virtual void ShowCommunicationState(bool communicating) = 0; // pane 1
    virtual void UpdatePane2(LockKind kind) = 0;
    virtual void UpdatePane3(DataSetKind kind) = 0;
    virtual void ShowModifiedInDevice(bool modified) = 0; // pane 4
    virtual void UpdatePane5(bool directMode) = 0;
    virtual void UpdatePane6(DeviceStatusKind kind) = 0;
    virtual void SetPane8Text(const std::wstring& text) = 0;
};
