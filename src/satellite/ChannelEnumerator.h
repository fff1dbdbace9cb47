#pragma once

#include "interfaces/Fdt.h"
#include "platform/com/Object.h"

#include <vector>

// Walks the channels that a collection held when it was asked. It belongs to the apartment that made it.
class CChannelEnumerator : public com::ObjectRoot, public IEnumVARIANT
{
public:
    using Interfaces = com::InterfaceMap<IEnumVARIANT>;
    using Channels = std::vector<com::Ptr<IFdtChannel>>;

    explicit CChannelEnumerator(Channels channels, std::size_t position = 0);

    STDMETHODIMP Next(ULONG wanted, VARIANT* items, ULONG* fetched) override;
    STDMETHODIMP Skip(ULONG wanted) override;
    STDMETHODIMP Reset() override;
    STDMETHODIMP Clone(IEnumVARIANT** clone) override;

private:
    ULONG Available(ULONG wanted) const;

    const Channels m_channels;
    std::size_t m_position;
};
