#pragma once

#include "uiframework/Ids.h"
#include "uiframework/IInternalUpdateUI.h"

class CUIEventBase;
class ITextResource;
class IUIController;
struct IUnknown;

// The logic behind one kind of control: it builds the views and answers what the user does in them.
class IUIEditModel : public IInternalUpdateUI
{
public:
    virtual void Initialize(IUIController& controller, ITextResource& texts, IUnknown* dtm,
                            const std::wstring& invokeId, const std::wstring& controlName) = 0;
    // Loads a layout description, or adds views of its own, through the controller.
    virtual void CreateViews() = 0;
    // Lets go of the DTM.
    virtual void ReleaseCallbacks() = 0;
    virtual bool DispatchEvent(CUIEventBase& event) = 0;
    virtual void OnHelp(ViewId viewId, HelpContextId helpContextId) = 0;
    virtual void SetFunctionCall(const std::wstring& functionCall) = 0;
    virtual void SetUserLevel(const std::wstring& userLevel) = 0;
    virtual bool IsEditAllowed() const = 0;
    virtual bool CanClose() = 0;
    virtual void OnViewStateChanged(ViewId viewId) = 0;
};
