#pragma once

#include "dtmbaselibrary/model/FunctionBase.h"

class CUIManager;

// A function with an ActiveX user interface; it is disabled while that control is open. Used on the frame's thread.
class CFunctionActiveX : public CFunctionBase, public IFunctionActiveXInfo, public IFunctionCommand
{
public:
    CFunctionActiveX(int functionId, std::wstring progId, CUIManager* uiManager);

    bool IsEnabled(OperationPhase phase) const override;
    std::wstring GetProgId() const override;

    // Asks the frame to open the control, and reports whether it agreed as the function's result.
    void Execute(const std::wstring& invokeId, IDTMNotification* notification) override;

private:
    std::wstring m_progId;
    CUIManager* m_uiManager;
};
