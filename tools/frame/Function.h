#pragma once

#include <map>
#include <string>

namespace frame {

// The functions of the product's DTM, by their ids.
enum class Function
{
    Settings = 1,
    Addresses = 2,
    LiveList = 3,
    Print = 4,
    NewDevice = 5,
    Log = 6,
    About = 7,
};

// The names that the answer of GetFunctions gives to the function ids.
std::map<int, std::wstring> FunctionNames(const std::wstring& document);

} // namespace frame
