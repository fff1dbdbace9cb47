#pragma once

#include "uiframework/ITextResource.h"
#include "uiframework/validators/IValidator.h"

#include <initializer_list>

// Keeps a validator's message. Without a text provider a validator still judges, but gives no reason.
class CValidatorBase : public IValidator
{
public:
    const std::wstring& GetErrorText() const override { return m_message; }

protected:
    struct Placeholder
    {
        std::wstring_view name;
        std::wstring text;
    };

    explicit CValidatorBase(const ITextResource* texts) : m_texts(texts) {}

    // Each sets the message and returns the verdict.
    bool Accept();
    bool Refuse(TextId reason, std::initializer_list<Placeholder> placeholders = {});
    bool RefuseOutOfRange(std::wstring minimum, std::wstring maximum);

private:
    const ITextResource* m_texts;
    std::wstring m_message;
};
