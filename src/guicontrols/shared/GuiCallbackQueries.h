#pragma once

#include "interfaces/Quelwidget.h"
#include "platform/com/Ptr.h"

// A DTM that does not answer has not given the permission.
inline bool ArePrivateDialogsAllowed(const com::Ptr<IHARTGuiCallback>& callback)
{
    VARIANT_BOOL enabled = VARIANT_FALSE;
    if (callback)
        callback->IsPrivateDialogEnabled(&enabled);
    return enabled != VARIANT_FALSE;
}
