#pragma once

#include "interfaces/QuelcoreInterfaces.h"
#include "uiframework/EditModelBase.h"

// What the edit models of the HART DTM's controls have in common. Used on the control's thread.
class CHartEditModel : public CEditModelBase
{
public:
    void Initialize(IUIController& controller, ITextResource& texts, IUnknown* dtm, const std::wstring& invokeId,
                    const std::wstring& controlName) override;
    void ReleaseCallbacks() override;

protected:
    // Null after ReleaseCallbacks, and for a DTM without the interface.
    com::Ptr<IGeneralComponentsDelegate> Delegate() const { return m_delegate; }

    // Puts the logo, the device's picture and the vendor into the identification area, from the module's folder.
    void ShowProduct() const;

    // Neither tells of a failure. The frame may close the control before RequestClose returns.
    void ShowHelp(const std::wstring& functionId) const;
    void RequestClose() const;

private:
    com::Ptr<IGeneralComponentsDelegate> m_delegate;
};
