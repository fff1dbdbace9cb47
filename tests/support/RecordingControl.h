#pragma once

#include "interfaces/Fdt.h"
#include "interfaces/Satellite.h"
#include "interfaces/TypeLibraries.h"
#include "platform/com/Dual.h"
#include "platform/com/Object.h"
#include "platform/com/Variant.h"

#include <string>
#include <vector>

namespace test {

// A user interface that keeps what the DTM tells it. Notifications arrive while its apartment pumps, and only
// when HarbrixSatellite_01.dll is registered.
class RecordingControl : public com::ObjectRoot,
                         public com::Dual<IDtmActiveXControl, kFdtLibrary>,
                         public com::Dual<IUpdateUI, kSatelliteLibrary>
{
public:
    using Interfaces = com::InterfaceMap<IDtmActiveXControl, com::Via<IDispatch, IDtmActiveXControl>, IUpdateUI>;

    STDMETHODIMP UpdateUI(long kind, VARIANT data) override
    {
        kinds.push_back(kind);
        texts.push_back(com::ToString(data));
        return S_OK;
    }

    STDMETHODIMP Init(BSTR, BSTR, IDtm*, VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP PrepareToRelease(VARIANT_BOOL*) override { return E_NOTIMPL; }

    std::vector<long> kinds;
    std::vector<std::wstring> texts;
};

} // namespace test
