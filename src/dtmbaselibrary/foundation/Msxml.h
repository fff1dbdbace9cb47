#pragma once

// MSXML 3.0 as the XML layer's own sources see it.

#include "dtmbaselibrary/foundation/XmlNode.h"
#include "platform/com/Guid.h"

#include <msxml2.h>

// The toolchain's header declares these interfaces without their ids.
__CRT_UUID_DECL(IXMLDOMDocument, 0x2933BF81, 0x7B36, 0x11D2, 0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60)
__CRT_UUID_DECL(IXMLDOMElement, 0x2933BF86, 0x7B36, 0x11D2, 0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60)
__CRT_UUID_DECL(IXMLDOMDocument2, 0x2933BF95, 0x7B36, 0x11D2, 0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60)
__CRT_UUID_DECL(IXMLDOMSchemaCollection, 0x373984C8, 0xB845, 0x449B, 0x91, 0xE7, 0x45, 0xAC, 0x83, 0x03, 0x6A, 0xDE)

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
