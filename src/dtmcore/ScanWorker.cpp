/*
 * Runs a scan on a detached thread and reports back to a COM receiver that lives in the caller's
 * apartment. StartScanWorker marshals the receiver into a stream, and RunScan unmarshals it on the
 * new thread, runs the scan and delivers the result.
 */
#include "dtmcore/ScanWorker.h"

#include "dtmbaselibrary/foundation/CatchLadder.h"
#include "dtmbaselibrary/foundation/Thread.h"
#include "dtmcore/jobs/ScanDocuments.h"
#include "interfaces/Quelbridge.h"
#include "interfaces/QuelcoreInterfaces.h"
#include "modemaccess/IHARTFunctions.h"
#include "platform/com/Bstr.h"
#include "platform/com/Ptr.h"
#include "platform/com/Variant.h"
#include "platform/ScopeExit.h"

namespace {

constexpr wchar_t kWorker[] = L"ScanWorker";

void RunScan(IHARTFunctions& functions, com::Ptr<IStream> marshalledReceiver)
{
    com::Ptr<IScanEvents> receiver;
    // Detach gives up our reference because this call releases the stream itself, even when it
    // fails.
    com::Check(CoGetInterfaceAndReleaseStream(marshalledReceiver.Detach(), __uuidof(IScanEvents), receiver.PutVoid()));
    // Progress is optional: a receiver without that interface leaves the pointer null, and the
    // scan still runs.
    const auto progress = LogFailuresOr({}, kWorker, [&] { return receiver.As<IProgressNotification>(); });

    com::Bstr result;
    bool completed = false;
    if (!LogFailures(kWorker, [&] { completed = functions.Scan(nullptr, progress.Get(), result.Put()); })) {
        // The receiver waits in a modal dialog, so it is told even without a document.
        LogFailures(kWorker, [&] { result = com::Bstr(FailedScanIdentifications()); });
    }
    com::Check(receiver->ScanFinished(result, com::ToVariantBool(completed)));
}

} // namespace

void StartScanWorker(std::shared_ptr<IHARTFunctions> functions, IScanEvents& receiver)
{
    com::Ptr<IStream> stream;
    com::Check(CoMarshalInterThreadInterfaceInStream(__uuidof(IScanEvents), &receiver, stream.Put()));
    // Until the thread has started, nobody else will unmarshal the receiver, so a failure to start
    // must release the marshalled data here.
    ScopeExit takeBack([&] { CoReleaseMarshalData(stream.Get()); });

    // The stream is copied, not moved, into the body, since takeBack still needs it if the start
    // fails.
    auto body = [functions = std::move(functions), stream]() mutable { RunScan(*functions, std::move(stream)); };
    if (!Threading::StartDetachedThread(kWorker, Threading::ApartmentMode::SingleThreaded, std::move(body)))
        throw CBaseException(L"StartScanWorker", ErrorCode::CannotCreateThread);
    takeBack.Dismiss();
}
