#pragma once

#include "uiframework/Ids.h"

#include <string>

// The DTM's functions that the GUI adapter shows, by their function id.
enum class GuiFunction
{
    None = 0,
    Settings = 1,
    AddressList = 2,
    LiveList = 3,
    NewDevice = 5,
};

inline GuiFunction ToGuiFunction(std::wstring_view functionId)
{
    using enum GuiFunction;
    for (const GuiFunction function : {Settings, AddressList, LiveList, NewDevice}) {
        if (functionId == std::to_wstring(static_cast<int>(function)))
            return function;
    }
    return None;
}

// The buttons of the adapter's action area.
enum class GuiAction : ActionId
{
    Help = 0,
    Ok = 1,
    Cancel = 2,
    Apply = 3,
    Close = 4,
};
