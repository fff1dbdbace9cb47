#pragma once

#include "interfaces/Fdt.h"
#include "interfaces/Satellite.h"
#include "interfaces/TypeLibraries.h"
#include "platform/com/Dual.h"
#include "platform/com/Object.h"

#include <string>
#include <vector>

// A DTM's channels by name, in the order in which they were added. It belongs to the apartment that made it.
class CChannelDictionary : public com::ObjectRoot,
                           public com::Dual<IFdtChannelCollection, kFdtLibrary>,
                           public com::Dual<IChannelDictionary, kSatelliteLibrary>
{
public:
    using Interfaces =
        com::InterfaceMap<IFdtChannelCollection, com::Via<IDispatch, IFdtChannelCollection>, IChannelDictionary>;

    // A text is a name, and any other index a position from 1. DISP_E_BADINDEX when there is no such channel.
    STDMETHODIMP get_Item(VARIANT* index, IFdtChannel** channel) override;
    STDMETHODIMP get_Count(LONG* count) override;
    STDMETHODIMP get__NewEnum(IUnknown** enumerator) override;

    // A channel added under a name that is taken replaces the one there.
    STDMETHODIMP Add(BSTR name, IUnknown* channel) override;
    STDMETHODIMP Clear() override;

private:
    struct Entry
    {
        std::wstring name;
        com::Ptr<IFdtChannel> channel;
    };

    Entry* Find(const VARIANT& index);
    Entry* FindByName(std::wstring_view name);

    std::vector<Entry> m_entries;
};
