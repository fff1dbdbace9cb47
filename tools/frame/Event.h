#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace frame {

// The COM methods that the frame's objects record.
enum class Call
{
    // The frame's container, topology, ActiveX and dialog services.
    SaveRequest,
    LockDataSet,
    UnlockDataSet,
    GetXMLSchemaPath,
    GetChildNodes,
    CreateChild,
    DeleteChild,
    GetDtmForSystemTag,
    ReleaseDtmForSystemTag,
    OpenActiveXControlRequest,
    CloseActiveXControlRequest,
    UserDialog,

    // A DTM's events to the frame.
    OnParameterChanged,
    OnErrorMessage,
    OnProgress,
    OnUploadFinished,
    OnDownloadFinished,
    OnApplicationClosed,
    OnFunctionChanged,
    OnPrint,
    OnOnlineStateChanged,
    OnPreparedToRelease,
    OnPreparedToReleaseCommunication,
    OnInvokedFunctionFinished,
    OnScanResponse,
    OnStateChanged,
    OnProtocolScanResponse,
    OnStartTransaction,
    OnAuditTrailEvent,
    OnEndTransaction,
    OnExplorerViewEventA,
    OnExplorerViewEventB,
    OnExplorerViewEventC,

    // What a Device DTM receives.
    GetParameters,
    SetParameters,
    OnAbort,
    OnConnectResponse,
    OnConnectResponse2,
    OnDisconnectResponse,
    OnTransactionResponse,
    ScanFinished,
    Progress,
};

// One call as it arrived.
struct Event
{
    Call call;
    std::vector<std::wstring> arguments; // the [in] arguments in order; numbers and VARIANT_BOOLs in decimal
    unsigned long threadId;
};

inline constexpr wchar_t kTrue[] = L"-1";
inline constexpr wchar_t kFalse[] = L"0";

std::string_view NameOf(Call call);
std::ostream& operator<<(std::ostream& stream, Call call);
std::ostream& operator<<(std::ostream& stream, const Event& event);

} // namespace frame
