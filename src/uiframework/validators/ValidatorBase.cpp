#include "uiframework/validators/ValidatorBase.h"

#include "uiframework/TextFunctions.h"

bool CValidatorBase::Accept()
{
    m_message.clear();
    return true;
}

bool CValidatorBase::Refuse(TextId reason, std::initializer_list<Placeholder> placeholders)
{
    m_message = m_texts != nullptr ? m_texts->GetTextById(reason) : std::wstring();
    for (const Placeholder& placeholder : placeholders)
        m_message = text::ReplaceFirst(m_message, placeholder.name, placeholder.text);
    return false;
}

bool CValidatorBase::RefuseOutOfRange(std::wstring minimum, std::wstring maximum)
{
    return Refuse(TextId::ValueOutOfRange, {{L"{min}", std::move(minimum)}, {L"{max}", std::move(maximum)}});
}
