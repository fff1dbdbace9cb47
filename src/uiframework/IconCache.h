#pragma once

#include <windows.h>

// The 16 x 16 icons of Harbrixres.dll that have a use here. The cache holds all of 1 to 37.
enum class IconId
{
    Aborted = 1,
    Disconnected = 2,
    GoingOffline = 3,
    GoingOnline = 4,
    Connected = 5,
    DataSet = 6,
    DataSetLocked = 7,
    Device = 8,
    DeviceLocked = 9,
    MaintenanceRequired = 11,
    Failure = 12,
    FunctionalCheck = 13,
    DirectMode = 15,
    Refreshing = 16,
    NotAvailable = 29,
    Invalid = 30,
    Modified = 31,
    Normal = 34,
    OffSpecification = 35,
    DeviceOk = 36,
    ModifiedInDevice = 37,
};

// The module's icons, loaded from the first acquisition to the last release. For the user-interface thread only.
void AcquireIconCache();
void ReleaseIconCache();

// The icon stays the cache's. Null while nobody holds the cache, and when the library or the icon is missing.
HICON GetResourceIcon(IconId id);

// Opens Harbrixres.dll as a data file; false when that fails or it is open already.
bool LoadResourceLibrary();

// Holds the cache for its own lifetime.
class CIconCacheUse
{
public:
    CIconCacheUse() { AcquireIconCache(); }
    CIconCacheUse(const CIconCacheUse&) = delete;
    CIconCacheUse& operator=(const CIconCacheUse&) = delete;
    ~CIconCacheUse() { ReleaseIconCache(); }
};
