#pragma once

// MSXML 3.0 as the XML layer's own sources see it.

#include "dtmbaselibrary/foundation/XmlNode.h"
#include "platform/com/Guid.h"
#include "platform/com/MsxmlIds.h"

namespace msxml {

inline constexpr CLSID kDocumentClass = com::Guid("{F5078F32-C551-11D3-89B9-0000F81FE221}");
inline constexpr CLSID kSchemaCacheClass = com::Guid("{F5078F34-C551-11D3-89B9-0000F81FE221}");

// Null when the class cannot be created.
template <class Interface>
com::Ptr<Interface> Create(REFCLSID clsid)
{
    com::Ptr<IUnknown> object;
    if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IUnknown, object.PutVoid())) ||
        FAILED(OleRun(object.Get())))
        return nullptr;
    return object.As<Interface>();
}

} // namespace msxml
