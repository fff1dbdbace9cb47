#pragma once

#include "dtmbaselibrary/communication/JobTransactionBase.h"
#include "dtmbaselibrary/foundation/BinaryData.h"

class CAddressMapping;
class CGeneralComponentsFactory;
class CHartMessage;

// One TransactionRequest: a HART command and its reply, or the start or end of a burst subscription.
class CHARTTransactionJob final : public CJobTransactionBase
{
public:
    CHARTTransactionJob(CGeneralComponentsFactory& factory, CAddressMapping& mapping, IJobEnvironment& environment)
        : CJobTransactionBase(environment), m_factory(factory), m_mapping(mapping)
    {}

    // Throws for a request that is unknown, or that could not be sent exactly as it was asked.
    void ParseRequest(const std::wstring& invokeId, const std::wstring& request);

private:
    enum class Kind
    {
        DataExchange,
        Subscribe,
        Unsubscribe,
    };

    static Kind KindOf(std::wstring_view requestName);

    void DoExecute(IConnection& connection) override;
    void ExchangeData(IConnection& connection);
    void Subscribe(IConnection& connection);
    void Unsubscribe(IConnection& connection);
    bool CheckBurstMode() const noexcept;
    CHartMessage BuildFrame(std::uint8_t command, const CBinaryData& data) const;

    CGeneralComponentsFactory& m_factory;
    CAddressMapping& m_mapping;
    Kind m_kind = Kind::DataExchange;
    std::uint8_t m_command = 0;
    CBinaryData m_data;
};
