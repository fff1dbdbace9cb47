#pragma once

#include "dtmbaselibrary/foundation/CatchLadder.h"
#include "dtmbaselibrary/foundation/Log.h"
#include "dtmbaselibrary/frame/DTMBase.h"
#include "dtmbaselibrary/frame/DTMBaseImpl.h"
#include "interfaces/Fdt.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"

#include <optional>
#include <source_location>

// One COM call into the DTM: it is traced, its out pointer checked, its admission asked and its failure turned into
// the result that its kind of method gives. The work is a function of the implementation object.
//
// Work that calls the frame or dispatches messages can see the DTM released under it, so the call holds on to
// both the DTM and its implementation object.
class CDTMBase::Call
{
public:
    // Without a condition the call is served in every state.
    Call(CDTMBase& dtm, const wchar_t* name, std::optional<CallCondition> condition = {},
         std::wstring_view traceMessage = {}, std::source_location place = std::source_location::current())
        : Call(dtm, name, condition, place)
    {
        Trace(traceMessage);
    }

    static Call Untraced(CDTMBase& dtm, const wchar_t* name,
                         std::source_location place = std::source_location::current())
    {
        return Call(dtm, name, std::nullopt, place);
    }

    const Location& Where() const { return m_location; }

    auto Tag() const
    {
        return [this] { return m_dtm.GetTag(); };
    }

    void Trace(std::wstring_view message, std::wstring_view details = {}) const
    {
        LogLibraryTrace(Tag(), m_location, message, details);
    }

    // Throws when the DTM is terminated or its state refuses the call.
    CDTMBaseImpl& Admit()
    {
        m_impl = m_dtm.Impl();
        if (m_condition)
            m_dtm.VerifyCondition(*m_condition);
        return *m_impl;
    }

    // Logs a failure. True when there was none.
    bool Run(auto&& work)
    {
        return LogFailures(m_guard, Tag(), [&] { work(Admit()); });
    }

    // The FDT methods: S_OK, with the flag that the work returns, or FALSE after a failure.
    HRESULT Answer(VARIANT_BOOL* result, auto&& work)
    {
        if (!result)
            return E_POINTER;
        *result = VARIANT_FALSE;
        Run([&](CDTMBaseImpl& impl) { *result = com::ToVariantBool(work(impl)); });
        return S_OK;
    }

    // The same with the text that the work returns, or none.
    HRESULT Answer(BSTR* result, auto&& work)
    {
        if (!result)
            return E_POINTER;
        std::wstring text;
        Run([&](CDTMBaseImpl& impl) { text = work(impl); });
        return ReturnTextOrNull(result, text);
    }

    // The persistence methods: E_FAIL after a failure.
    HRESULT SucceedOrFail(auto&& work) { return Run(work) ? S_OK : E_FAIL; }

    // The library's own methods: the HRESULT of the failure's code, with error info.
    HRESULT Report(auto&& work)
    {
        return ReportFailures(m_location, Tag(), [&] { work(Admit()); });
    }

    HRESULT Report(BSTR* result, auto&& work)
    {
        if (!result)
            return E_POINTER;
        std::wstring text;
        const HRESULT reported = Report([&](CDTMBaseImpl& impl) { text = work(impl); });
        const HRESULT copied = ReturnTextOrNull(result, text);
        return FAILED(reported) ? reported : copied;
    }

    static HRESULT ReturnTextOrNull(BSTR* result, const std::wstring& text)
    {
        return text.empty() ? com::Return(result, nullptr) : com::ReturnText(result, text);
    }

private:
    Call(CDTMBase& dtm, const wchar_t* name, std::optional<CallCondition> condition, std::source_location place)
        : m_dtm(dtm), m_self(dtm.GetSelfReference()), m_location(name, place), m_guard(place), m_condition(condition)
    {}

    CDTMBase& m_dtm;
    com::Ptr<IDtm> m_self; // released after m_impl, which calls the DTM's hooks to the last
    std::shared_ptr<CDTMBaseImpl> m_impl;
    Location m_location;
    Location m_guard;
    std::optional<CallCondition> m_condition;
};
