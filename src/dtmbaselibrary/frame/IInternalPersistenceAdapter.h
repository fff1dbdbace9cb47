#pragma once

#include "dtmbaselibrary/foundation/FdtEnums.h"

#include <string>

class CDeviceType;

// The DTM's own values in the data set, as the persistence manager reads and writes them.
class IInternalPersistenceAdapter
{
public:
    virtual ~IInternalPersistenceAdapter() = default;

    // Whether one of the values changed since ClearModified.
    virtual bool IsModified() const = 0;
    virtual void SetModified() = 0;
    virtual void ClearModified() = 0;

    virtual std::wstring GetDeviceTypeText() const = 0;
    virtual DataSetState GetDataSetState() const = 0;
    virtual bool GetIsModifiedInDevice() const = 0;
    virtual void SetIsModifiedInDevice(bool modified) = 0;
    virtual void SetDataSetState(DataSetState state) = 0;
    // The DTM's device type takes over the element of the one that was read.
    virtual void AssignDeviceType(CDeviceType& read) = 0;
    virtual bool IsDeviceTypeEmpty() const = 0;
};
