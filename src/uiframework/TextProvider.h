#pragma once

#include "interfaces/ControlServices.h"
#include "interfaces/Satellite.h"
#include "platform/com/Ptr.h"
#include "uiframework/ITextResource.h"

#include <optional>

// The DTM's language texts, with English defaults for the framework's own. Used on the control's thread.
class CTextProvider final : public ITextResource
{
public:
    // The first of the two that is not null is asked.
    void SetTextSources(com::Ptr<IControlServices> controlServices, com::Ptr<IDTMBaseServices> baseServices);

    std::wstring GetText(std::wstring_view key) const override;
    std::wstring GetTextById(TextId id) const override;

    // The language text when `text` is a key, else `text` itself. Raises a failure of the DTM.
    std::wstring Translate(std::wstring_view text) const;

    std::optional<std::wstring> LookupText(std::wstring_view key) const;
    static std::wstring DefaultText(TextId id);

private:
    // Leaves `text` as it is without a source and on failure.
    HRESULT Ask(std::wstring_view key, std::wstring& text) const;

    com::Ptr<IControlServices> m_controlServices;
    com::Ptr<IDTMBaseServices> m_baseServices;
};
