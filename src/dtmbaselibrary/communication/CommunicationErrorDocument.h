#pragma once

#include "dtmbaselibrary/foundation/FdtEnums.h"

#include <string>
#include <string_view>

// <FDT><fdt:CommunicationError/></FDT>. An empty error code, descriptor or namespace is left out.
std::wstring CreateCommunicationErrorDocument(CommunicationError error, std::wstring_view tag,
                                              std::wstring_view errorCode, std::wstring_view descriptor,
                                              std::wstring_view rootNamespace);
