#include "dtmcore/jobs/ProgressAdapter.h"

#include "dtmbaselibrary/foundation/CatchLadder.h"
#include "dtmbaselibrary/frame/IDTMNotification.h"
#include "platform/com/Bstr.h"

HRESULT CProgressAdapter::Progress(BSTR message, short percentage, VARIANT_BOOL* cancel)
{
    constexpr short kComplete = 100;
    if (!cancel)
        return E_POINTER;
    *cancel = m_cancel;
    LogFailures(L"CProgressAdapter::Progress", [&] {
        if (IDTMNotification* sink = m_sink)
            sink->SignalProgress(com::ToString(message), percentage, !*cancel && percentage != kComplete);
    });
    return S_OK;
}
