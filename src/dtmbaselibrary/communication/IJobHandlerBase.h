#pragma once

#include <wtypes.h>

struct IFdtCommunicationEvents;

// What a channel asks of the object that carries out its requests. Called on the frame's thread with the
// client's own texts, which stay the client's. No operation waits for a device: *result says whether the
// request was accepted, and the answer reaches the client later through its events interface.
class IJobHandlerBase
{
public:
    virtual ~IJobHandlerBase() = default;

    // Ends every connection; with notify, each client is sent OnAbort. Any thread.
    virtual void AbortAll(bool notify) = 0;

    virtual HRESULT ConnectRequest(IFdtCommunicationEvents* events, BSTR invokeId, BSTR protocolId, BSTR request,
                                   VARIANT_BOOL* result, long channelNumber) = 0;
    virtual HRESULT DisconnectRequest(BSTR invokeId, BSTR request, VARIANT_BOOL* result, long channelNumber) = 0;
    virtual HRESULT TransactionRequest(BSTR invokeId, BSTR request, VARIANT_BOOL* result, long channelNumber) = 0;

    // The scan of FDT 1.2, which has no request document, and the one of FDT 1.2.1 with its cancel.
    virtual HRESULT SubTopologyScanRequest(BSTR invokeId, VARIANT_BOOL* result, long channelNumber) = 0;
    virtual HRESULT ScanRequest(BSTR invokeId, BSTR request, VARIANT_BOOL* result, long channelNumber) = 0;
    virtual HRESULT CancelAction(BSTR invokeId, VARIANT_BOOL* result, long channelNumber) = 0;

    // Ends the connection that the request names, without an answer to its client.
    virtual HRESULT Abort(BSTR request, long channelNumber) = 0;

    virtual HRESULT _SequenceBegin(BSTR request, VARIANT_BOOL* result, long channelNumber) = 0;
    virtual HRESULT _SequenceEnd(BSTR request, VARIANT_BOOL* result, long channelNumber) = 0;
    virtual HRESULT _SequenceStart(BSTR request, VARIANT_BOOL* result, long channelNumber) = 0;
};
