#include "satellite/ChannelDictionary.h"

#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "satellite/ChannelEnumerator.h"

#include <algorithm>

STDMETHODIMP CChannelDictionary::get_Item(VARIANT* index, IFdtChannel** channel)
{
    if (!channel)
        return E_POINTER;
    *channel = nullptr;
    if (!index)
        return E_POINTER;

    return com::Guard([&] {
        const Entry* entry = Find(*index);
        return entry ? entry->channel.CopyTo(channel) : DISP_E_BADINDEX;
    });
}

STDMETHODIMP CChannelDictionary::get_Count(LONG* count)
{
    return com::Return(count, static_cast<LONG>(m_entries.size()));
}

STDMETHODIMP CChannelDictionary::get__NewEnum(IUnknown** enumerator)
{
    if (!enumerator)
        return E_POINTER;
    *enumerator = nullptr;

    return com::Guard([&] {
        CChannelEnumerator::Channels channels;
        for (const Entry& entry : m_entries)
            channels.push_back(entry.channel);
        return com::Make<CChannelEnumerator>(std::move(channels)).CopyTo(enumerator);
    });
}

STDMETHODIMP CChannelDictionary::Add(BSTR name, IUnknown* channel)
{
    if (!channel)
        return E_POINTER;

    return com::Guard([&] {
        const auto added = com::Query<IFdtChannel>(channel);
        if (!added)
            return E_NOINTERFACE;
        if (Entry* taken = FindByName(com::View(name)))
            taken->channel = added;
        else
            m_entries.push_back({com::ToString(name), added});
        return S_OK;
    });
}

STDMETHODIMP CChannelDictionary::Clear()
{
    // The collection is empty before a channel's last release runs any code.
    const std::vector<Entry> released = std::exchange(m_entries, {});
    return S_OK;
}

CChannelDictionary::Entry* CChannelDictionary::Find(const VARIANT& index)
{
    // Automation clients pass a variable by reference.
    com::Variant key;
    com::Check(VariantCopyInd(key.Put(), const_cast<VARIANT*>(&index)));
    if (key.vt == VT_BSTR)
        return FindByName(com::View(key.bstrVal));

    const LONG position = com::ChangeType(key, VT_I4).lVal;
    return position >= 1 && position <= std::ssize(m_entries) ? &m_entries[position - 1] : nullptr;
}

CChannelDictionary::Entry* CChannelDictionary::FindByName(std::wstring_view name)
{
    const auto found = std::ranges::find(m_entries, name, &Entry::name);
    return found == m_entries.end() ? nullptr : &*found;
}
