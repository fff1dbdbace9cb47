#include "platform/window/WindowFunctions.h"

extern "C" __declspec(dllexport) bool RegisterTestClass(const wchar_t* name)
{
    return win::RegisterWindowClass(name);
}
