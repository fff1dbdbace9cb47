/*
 * Turns recorded calls into readable text, such as "SetParameters(FDT, ...)". The stream operator
 * for an event prints its method through the one for Call, which takes the name from NameOf, then
 * adds the arguments. The thread id is not printed.
 */
#include "tools/frame/Event.h"

#include "platform/Text.h"

#include <ostream>

namespace frame {

// The names are string literals, so the returned view stays valid for the life of the program.
std::string_view NameOf(Call call)
{
// The macro makes the case label and the text from one token, so the two cannot drift apart. A new
// enumerator in Call needs its own line below.
#define NAME(method)                                                                                                   \
    case Call::method:                                                                                                 \
        return #method

    switch (call) {
        NAME(SaveRequest);
        NAME(LockDataSet);
        NAME(UnlockDataSet);
        NAME(GetXMLSchemaPath);
        NAME(GetChildNodes);
        NAME(CreateChild);
        NAME(DeleteChild);
        NAME(GetDtmForSystemTag);
        NAME(ReleaseDtmForSystemTag);
        NAME(OpenActiveXControlRequest);
        NAME(CloseActiveXControlRequest);
        NAME(UserDialog);
        NAME(OnParameterChanged);
        NAME(OnErrorMessage);
        NAME(OnProgress);
        NAME(OnUploadFinished);
        NAME(OnDownloadFinished);
        NAME(OnApplicationClosed);
        NAME(OnFunctionChanged);
        NAME(OnPrint);
        NAME(OnOnlineStateChanged);
        NAME(OnPreparedToRelease);
        NAME(OnPreparedToReleaseCommunication);
        NAME(OnInvokedFunctionFinished);
        NAME(OnScanResponse);
        NAME(OnStateChanged);
        NAME(OnProtocolScanResponse);
        NAME(OnStartTransaction);
        NAME(OnAuditTrailEvent);
        NAME(OnEndTransaction);
        NAME(OnExplorerViewEventA);
        NAME(OnExplorerViewEventB);
        NAME(OnExplorerViewEventC);
        NAME(GetParameters);
        NAME(SetParameters);
        NAME(OnAbort);
        NAME(OnConnectResponse);
        NAME(OnConnectResponse2);
        NAME(OnDisconnectResponse);
        NAME(OnTransactionResponse);
        NAME(ScanFinished);
        NAME(Progress);
    }
    // Reached only by a value without a case above; it prints as nothing. Having no default label
    // lets a compiler warn about an enumerator that was forgotten.
    return {};
#undef NAME
}

std::ostream& operator<<(std::ostream& stream, Call call)
{
    return stream << NameOf(call);
}

std::ostream& operator<<(std::ostream& stream, const Event& event)
{
    stream << event.call << '(';
    // Empty before the first argument and a comma afterwards, so a call without arguments prints
    // as "Name()".
    const char* separator = "";
    for (const std::wstring& argument : event.arguments) {
        stream << separator << ToUtf8(argument);
        separator = ", ";
    }
    return stream << ')';
}

} // namespace frame
