#pragma once

#include "dtmbaselibrary/foundation/ErrorCode.h"

#include <map>
#include <string>
#include <string_view>

// The English text of every error code. The module's table never changes, so any thread may read it.
class CDefaultErrorTexts
{
public:
    virtual ~CDefaultErrorTexts() = default;

    virtual void AddText(ErrorCode code, std::wstring_view text) = 0;
    // "_not_found_" for a code without a text.
    virtual std::wstring GetText(ErrorCode code) const = 0;
};

class CDefaultErrorTextsImpl final : public CDefaultErrorTexts
{
public:
    CDefaultErrorTextsImpl();

    void AddText(ErrorCode code, std::wstring_view text) override;
    std::wstring GetText(ErrorCode code) const override;

private:
    std::map<ErrorCode, std::wstring> m_texts;
};

CDefaultErrorTexts* GetDefaultErrorTexts();
