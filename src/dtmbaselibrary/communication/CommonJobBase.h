#pragma once

#include "dtmbaselibrary/communication/IJob.h"
#include "dtmbaselibrary/communication/IJobEnvironment.h"
#include "dtmbaselibrary/foundation/CatchLadder.h"

#include <optional>

// What every job has: its count, the handler that runs it, and one way of dealing with failures.
class CCommonJobBase : public CReferenceCounted<IJob>
{
public:
    // Only a job that belongs to an open connection says otherwise.
    bool IsForReference(const std::wstring&) const override { return false; }

protected:
    explicit CCommonJobBase(IJobEnvironment& environment) : m_environment(environment) {}

    IJobEnvironment& Environment() const { return m_environment; }

    // Runs the protocol work. When that fails, the result is the answer for the client.
    template <class Work>
    std::optional<std::wstring> AnswerToFailureOf(const Location& location, Work&& work) const
    {
        const CBaseException failure = CatchFailure(location, work);
        return failure.IsLogRequired() ? std::optional(AnswerTo(failure)) : std::nullopt;
    }

    // Runs a step of the delivery, whose failure can only be logged.
    template <class Work>
    void Deliver(const Location& location, Work&& work) const noexcept
    {
        const auto owner = [this] { return m_environment.QueryOwner(); };
        LogFailures(location, owner, work);
    }

private:
    std::wstring AnswerTo(const CBaseException& failure) const;

    IJobEnvironment& m_environment;
};
