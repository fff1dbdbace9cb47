#pragma once

#include "dtmbaselibrary/communication/Channel.h"
#include "dtmbaselibrary/foundation/CatchLadder.h"
#include "dtmbaselibrary/frame/DTMBase.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"

// The frame that the methods of CChannel share.

// Logs a failure of the work. True when there was none.
bool CChannel::Guard(const Location& location, auto&& work) const
{
    return LogFailures(
        location, [this] { return GetOwnerTag(); }, work);
}

// The same for work that the DTM's state must admit. The work may call the frame, so the DTM is held meanwhile.
bool CChannel::Admit(const Location& location, CallCondition condition, auto&& work) const
{
    return Guard(location, [&] {
        const com::Ptr<IDtm> keepAlive = Owner().GetSelfReference();
        Owner().VerifyCondition(condition);
        work();
    });
}

// Answers with the flag that the work returns, or FALSE.
HRESULT CChannel::Answer(const Location& location, CallCondition condition, VARIANT_BOOL* result, auto&& work) const
{
    if (!result)
        return E_POINTER;
    *result = VARIANT_FALSE;
    Admit(location, condition, [&] { *result = com::ToVariantBool(work()); });
    return S_OK;
}

// Answers with the text that the work returns, or the empty one.
HRESULT CChannel::Answer(const Location& location, CallCondition condition, BSTR* result, auto&& work) const
{
    if (!result)
        return E_POINTER;
    std::wstring text;
    Admit(location, condition, [&] { text = work(); });
    return com::ReturnText(result, text);
}

// Hands the job handler a request, and answers whether it accepted.
HRESULT CChannel::Forward(const Location& location, CallCondition condition, VARIANT_BOOL* result, auto&& request) const
{
    return Answer(location, condition, result, [&] {
        VARIANT_BOOL accepted = VARIANT_FALSE;
        request(JobHandler(location), &accepted);
        return accepted != VARIANT_FALSE;
    });
}
