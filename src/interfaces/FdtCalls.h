#pragma once

#include "interfaces/Fdt.h"

#include <string_view>

// The FDT methods whose vtable slots we could not confirm. A wrong slot would crash the frame, so each function finds
// its method by name in the registered FDT type library (once) and calls it at the slot given there.
//
// The arguments are the method's own, after the object. The answer is the method's failure code, else S_OK; or
// E_POINTER for a null object or out pointer; or the reason why the type library or the method was not found. The out
// value is null or VARIANT_FALSE after a failure. Any thread may call; nothing is thrown.
namespace fdt {

HRESULT LockDataSet(IFdtContainer* container, std::wstring_view systemTag, VARIANT_BOOL* result) noexcept;
HRESULT UnlockDataSet(IFdtContainer* container, std::wstring_view systemTag, VARIANT_BOOL* result) noexcept;
HRESULT GetXMLSchemaPath(IFdtContainer* container, BSTR* path) noexcept;

HRESULT GetChildNodes(IFdtTopology* topology, std::wstring_view systemTag, std::wstring_view channelPath,
                      BSTR* children) noexcept;
HRESULT CreateChild(IFdtTopology* topology, std::wstring_view deviceType, std::wstring_view channelPath,
                    BSTR* answer) noexcept;
HRESULT DeleteChild(IFdtTopology* topology, std::wstring_view systemTag, std::wstring_view channelPath,
                    VARIANT_BOOL* result) noexcept;
HRESULT GetDtmForSystemTag(IFdtTopology* topology, std::wstring_view systemTag, IDtm** dtm) noexcept;
HRESULT ReleaseDtmForSystemTag(IFdtTopology* topology, std::wstring_view systemTag, VARIANT_BOOL* result) noexcept;

HRESULT OpenActiveXControlRequest(IFdtActiveX* activeX, std::wstring_view systemTag, std::wstring_view functionCall,
                                  VARIANT_BOOL* result) noexcept;
HRESULT CloseActiveXControlRequest(IFdtActiveX* activeX, std::wstring_view invokeId, VARIANT_BOOL* result) noexcept;

HRESULT UserDialog(IFdtDialog* dialog, std::wstring_view systemTag, std::wstring_view userMessage,
                   BSTR* answer) noexcept;

HRESULT OnAbort(IFdtCommunicationEvents* events, std::wstring_view communicationReference) noexcept;
HRESULT OnConnectResponse(IFdtCommunicationEvents* events, std::wstring_view invokeId,
                          std::wstring_view response) noexcept;
HRESULT OnDisconnectResponse(IFdtCommunicationEvents* events, std::wstring_view invokeId,
                             std::wstring_view response) noexcept;
HRESULT OnTransactionResponse(IFdtCommunicationEvents* events, std::wstring_view invokeId,
                              std::wstring_view response) noexcept;

} // namespace fdt
