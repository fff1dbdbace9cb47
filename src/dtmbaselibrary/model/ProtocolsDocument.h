#pragma once

#include <string>
#include <string_view>

// The text of a DTMProtocolsSchema document around the given fdt:BusCategory elements.
inline std::wstring ProtocolsDocument(std::wstring_view busCategories = {})
{
    return L"<?xml version='1.0'?><FDT xmlns='x-schema:DTMProtocolsSchema.xml' "
           L"xmlns:fdt='x-schema:FDTDataTypesSchema.xml'><fdt:BusCategories>" +
           std::wstring(busCategories) + L"</fdt:BusCategories></FDT>";
}
