#pragma once

#include "dtmbaselibrary/model/FunctionManager.h"

#include <map>

// The function manager of one DTM. Used on the frame's thread.
class CFunctionManagerImpl : public CFunctionManager
{
public:
    void Initialize(IDTMStatus* status, IDTMNotification* notification, CUIManager* uiManager,
                    IDTMBaseCallback* callback) override;
    std::wstring FindActiveXClassId(const std::wstring& functionCall) override;
    std::wstring FindActiveXProgId(const std::wstring& functionCall) override;
    void ExecuteFunction(const std::wstring& invokeId, const std::wstring& functionCall) override;
    OperationPhase GetOperationPhase(const std::wstring& operationPhaseDocument) override;
    void SetFunctionStatus(OperationPhase phase) override;
    void RegisterFunction(std::unique_ptr<IFunction> function) override;
    std::wstring GetXML(const std::wstring& operationPhaseDocument) override;
    void LoadTemplate(const std::wstring& xml) override;
    void LoadTemplateFromFile(const std::wstring& path) override;
    CXmlDocument GetFunctionDocument() const override;
    void CheckFunctionAvailable(int functionId, bool forPrint) override;
    std::wstring CallFunction(int functionId, bool check, OperationPhase phase, FunctionGroup applicationId) override;
    std::wstring CallPrintFunction(int functionId, bool check, OperationPhase phase,
                                   FunctionGroup applicationId) override;
    CFunctionBase* AddCommandFunction(int functionId, const std::wstring& name, OnlineMode onlineMode,
                                      bool printable) override;
    CFunctionActiveX* AddActiveXFunction(int functionId, const std::wstring& name, const std::wstring& progId,
                                         OnlineMode onlineMode, bool printable) override;
    CFunctionActiveX* AddStandardFunction(int functionId, FunctionGroup applicationId, const std::wstring& progId,
                                          OnlineMode onlineMode, bool printable) override;
    void SetDefaultFunction(int functionId) override;

    // The id that a function-call document names; 0 when it names none.
    static int GetFunctionId(const std::wstring& functionCall);
    static std::wstring CreateFunctionCall(int functionId, OperationPhase phase, FunctionGroup applicationId);
    static std::wstring GetStandardFunctionLabel(FunctionGroup applicationId);

    // Null for a function that has no entry.
    IFunction* FindFunction(int functionId) const;
    IFunction* FindFunctionByCall(const std::wstring& functionCall) const;

private:
    void Translate();
    CXmlNode GetFunctionsElement() const;
    void ExecuteInDerivedDtm(int functionId, const std::wstring& invokeId);

    template <class Entry>
    Entry* AddEntry(std::unique_ptr<Entry> entry, OnlineMode onlineMode);

    std::map<int, std::unique_ptr<IFunction>> m_functions;
    CXmlDocument m_document;
    IDTMNotification* m_notification = nullptr;
    IDTMStatus* m_status = nullptr;
    IDTMBaseCallback* m_callback = nullptr;
    CUIManager* m_uiManager = nullptr;
};
