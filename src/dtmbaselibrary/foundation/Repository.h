#pragma once

#include "dtmbaselibrary/foundation/IRepository.h"

#include <map>

// The items are kept, and stored, in the order of their names. It has no lock of its own.
class CRepository final : public IRepository
{
public:
    void SetItem(const std::wstring& name, const VARIANT& value) override;
    com::Variant GetItem(const std::wstring& name) const override;
    void Save(CStreamWrapper& stream) const override;
    void Load(CStreamWrapper& stream) override;
    bool IsDirty() const override { return m_dirty; }
    void ClearDirty() override { m_dirty = false; }

private:
    std::map<std::wstring, com::Variant> m_items;
    bool m_dirty = true;
};
