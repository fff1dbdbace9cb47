#pragma once

#include "platform/com/Ptr.h"

struct IHARTGuiCallback;

// What an edit model may ask of the control that owns it.
class IEditModelCallback
{
public:
    virtual ~IEditModelCallback() = default;

    // Null when the control has none.
    virtual com::Ptr<IHARTGuiCallback> GetGuiCallback() = 0;
};
