#include "satellite/ChannelEnumerator.h"

#include "platform/com/Variant.h"

#include <algorithm>

CChannelEnumerator::CChannelEnumerator(Channels channels, std::size_t position)
    : m_channels(std::move(channels)), m_position(position)
{}

STDMETHODIMP CChannelEnumerator::Next(ULONG wanted, VARIANT* items, ULONG* fetched)
{
    if (fetched)
        *fetched = 0;
    if (!items)
        return E_POINTER;

    const ULONG count = Available(wanted);
    for (ULONG index = 0; index < count; ++index)
        items[index] = com::Variant(static_cast<IDispatch*>(m_channels[m_position++].Get())).Detach();
    if (fetched)
        *fetched = count;
    return count == wanted ? S_OK : S_FALSE;
}

STDMETHODIMP CChannelEnumerator::Skip(ULONG wanted)
{
    const ULONG count = Available(wanted);
    m_position += count;
    return count == wanted ? S_OK : S_FALSE;
}

STDMETHODIMP CChannelEnumerator::Reset()
{
    m_position = 0;
    return S_OK;
}

STDMETHODIMP CChannelEnumerator::Clone(IEnumVARIANT** clone)
{
    if (!clone)
        return E_POINTER;
    *clone = nullptr;
    return com::Guard([&] { return com::Make<CChannelEnumerator>(m_channels, m_position).CopyTo(clone); });
}

ULONG CChannelEnumerator::Available(ULONG wanted) const
{
    return static_cast<ULONG>(std::min<std::size_t>(wanted, m_channels.size() - m_position));
}
