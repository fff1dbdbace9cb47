#pragma once

#include "dtmbaselibrary/foundation/XmlNode.h"
#include "dtmbaselibrary/model/FunctionActiveX.h"

#include <memory>
#include <string>

class CUIManager;
class IDTMBaseCallback;
class IDTMNotification;
class IDTMStatus;

// The DTM's functions document and the entries behind it. Used on the frame's thread; failures are thrown.
class CFunctionManager
{
public:
    virtual ~CFunctionManager() = default;

    // Starts with a document that offers no function.
    virtual void Initialize(IDTMStatus* status, IDTMNotification* notification, CUIManager* uiManager,
                            IDTMBaseCallback* callback) = 0;

    // The control of the function that a function-call document names. The class id comes without braces.
    virtual std::wstring FindActiveXClassId(const std::wstring& functionCall) = 0;
    virtual std::wstring FindActiveXProgId(const std::wstring& functionCall) = 0;

    virtual void ExecuteFunction(const std::wstring& invokeId, const std::wstring& functionCall) = 0;
    virtual OperationPhase GetOperationPhase(const std::wstring& operationPhaseDocument) = 0;

    // Writes the state of every entry into the attributes that the document already has.
    virtual void SetFunctionStatus(OperationPhase phase) = 0;
    virtual void RegisterFunction(std::unique_ptr<IFunction> function) = 0;
    virtual std::wstring GetXML(const std::wstring& operationPhaseDocument) = 0;

    // Replace and translate the document. The entries stay, and a failed load keeps the old document.
    virtual void LoadTemplate(const std::wstring& xml) = 0;
    virtual void LoadTemplateFromFile(const std::wstring& path) = 0;
    virtual CXmlDocument GetFunctionDocument() const = 0;

    // Throws unless the document shows the function as printable (forPrint) or as enabled.
    virtual void CheckFunctionAvailable(int functionId, bool forPrint) = 0;

    // Build the function-call document with which the frame is asked to open or print a function.
    virtual std::wstring CallFunction(int functionId, bool check, OperationPhase phase,
                                      FunctionGroup applicationId) = 0;
    virtual std::wstring CallPrintFunction(int functionId, bool check, OperationPhase phase,
                                           FunctionGroup applicationId) = 0;

    // Add an element to the document and register its entry, which stays the manager's.
    virtual CFunctionBase* AddCommandFunction(int functionId, const std::wstring& name, OnlineMode onlineMode,
                                              bool printable) = 0;
    virtual CFunctionActiveX* AddActiveXFunction(int functionId, const std::wstring& name, const std::wstring& progId,
                                                 OnlineMode onlineMode, bool printable) = 0;
    virtual CFunctionActiveX* AddStandardFunction(int functionId, FunctionGroup applicationId,
                                                  const std::wstring& progId, OnlineMode onlineMode,
                                                  bool printable) = 0;

    virtual void SetDefaultFunction(int functionId) = 0;
};
