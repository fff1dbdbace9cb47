#pragma once

#include "dtmbaselibrary/foundation/FdtEnums.h"

#include <oaidl.h>

#include <string>

class CDeviceType;
class CDocumentation;
class CDTMInformationDocument;
class CDTMParameterDocument;
class CXmlDocument;
enum class LibraryNotification;

// Everything that a concrete DTM has to decide or supply. CDTMBase gives each hook a neutral default.
// Hooks run on the frame's thread unless marked otherwise, and may throw: the caller logs the failure.
class IDTMBaseCallback
{
public:
    virtual ~IDTMBaseCallback() = default;

    // The language is a locale id in decimal, such as "1033".
    virtual void Callback_SetLanguage(const std::wstring& language) = 0;
    virtual bool Callback_IsDeviceTypeSupported(CDeviceType& deviceType) = 0;
    virtual std::wstring Callback_GetVersionInfo() const = 0;
    // Asked only when Callback_GetDTMInformationXML answers the empty text.
    virtual void Callback_GetDTMInformation(CDTMInformationDocument& document) = 0;
    virtual std::wstring Callback_GetDTMInformationXML() = 0;
    virtual void Callback_GetClassID(CLSID* classId) = 0;
    // Runs before the implementation object exists.
    virtual void Callback_PreInitialize() = 0;
    // The accepted device type of a new DTM, or the one read from a stored data set.
    virtual void Callback_SetDeviceType(CDeviceType& deviceType) = 0;
    // Any thread.
    virtual std::wstring Callback_GetTag() const = 0;

    // The life-cycle steps: false refuses the step.
    virtual bool Callback_SetCommunication() = 0;
    // A hook that sets willSignalLater must raise SignalPreparedToReleaseCommunication itself.
    virtual bool Callback_PrepareToReleaseCommunication(bool& willSignalLater) = 0;
    virtual bool Callback_ReleaseCommunication() = 0;
    virtual bool Callback_PrepareToRelease() = 0;
    virtual bool Callback_PrepareToDelete() = 0;

    // Runs a function that has no user interface. A hook that sets handled must raise
    // SignalFunctionFinished itself.
    virtual bool Callback_ExecuteFunction(long functionId, const std::wstring& invokeId, const std::wstring& argument,
                                          bool& handled) = 0;
    virtual void Callback_FillParameterDocument(CDTMParameterDocument& document) = 0;
    // True when the DTM took values over from the document, so that its data set has changed.
    virtual bool Callback_SetParameterDocument(CDTMParameterDocument& document) = 0;
    virtual void Callback_GetDocumentation(long functionId, ApplicationId applicationId,
                                           CDocumentation& documentation) = 0;
    // Any thread: a change of state is reported on the thread that made it.
    virtual void Callback_LibraryNotification(LibraryNotification kind) = 0;
    // The last chance to change the functions document before the frame gets it.
    virtual void Callback_UpdateFunctions(const CXmlDocument& functions, OperationPhase phase) = 0;

    // Named items of the user interfaces. The value to get arrives empty and belongs to the caller.
    virtual void Callback_GetItem(const std::wstring& name, VARIANT* value) = 0;
    virtual bool Callback_SetItem(const std::wstring& name, const VARIANT& value) = 0;

    virtual void Callback_OnChildParameterChanged(const std::wstring& childSystemTag) = 0;
    // Reserved for derived DTMs; the library calls neither.
    virtual bool Callback_HookA(const std::wstring& argument) = 0;
    virtual bool Callback_HookB(const std::wstring& argument) = 0;
    virtual std::wstring Callback_GetDeviceIdentification(CDeviceType& deviceType, const std::wstring& protocolId) = 0;
};
