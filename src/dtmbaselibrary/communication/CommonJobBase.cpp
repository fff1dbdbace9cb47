#include "dtmbaselibrary/communication/CommonJobBase.h"

#include "dtmbaselibrary/communication/CommunicationErrorDocument.h"

namespace {

// Unlike every other FDT namespace, this one has no file extension.
constexpr std::wstring_view kErrorNamespace = L"x-schema:DTMCommunicationErrorSchema";

} // namespace

std::wstring CCommonJobBase::AnswerTo(const CBaseException& failure) const
{
    // Such a failure carries its complete answer.
    if (failure.GetErrorCode() == ErrorCode::FdtCommunicationError)
        return failure.GetMessageText();

    const std::wstring tag = m_environment.QueryOwner();
    LogException(failure, tag);
    return CreateCommunicationErrorDocument(CommunicationError::UnknownError, tag, {}, {}, kErrorNamespace);
}
