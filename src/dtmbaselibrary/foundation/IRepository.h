#pragma once

#include "platform/com/Variant.h"

#include <string>

class CStreamWrapper;

// Named values that are stored with the data set.
class IRepository
{
public:
    virtual ~IRepository() = default;

    virtual void SetItem(const std::wstring& name, const VARIANT& value) = 0;
    // An unknown name raises std::runtime_error.
    virtual com::Variant GetItem(const std::wstring& name) const = 0;
    virtual void Save(CStreamWrapper& stream) const = 0;
    // Adds the stored items to those that are there, and clears the dirty flag. A failure changes nothing.
    virtual void Load(CStreamWrapper& stream) = 0;
    virtual bool IsDirty() const = 0;
    virtual void ClearDirty() = 0;
};
