#pragma once

#include <string_view>

// Of the requests of a Device DTM and their answers.
inline constexpr std::wstring_view kHartNamespace = L"x-schema:FDTHARTCommunicationSchema.xml";
