/*
 * Keeps the books on what the clients of a channel ask for and reports each departure from the
 * expected course as a test failure. A request is entered first, its index becomes its invoke id,
 * and the verdict and the later events find it again by that id. A successful connect answer adds
 * a connection, to which later requests point. Both collections are deques that only grow at the
 * end, so pointers and references into them stay valid. The phase decides how strict the checks
 * are: order and burst state count only while the channel is bound.
 */
#include "tests/system/Ledger.h"

#include "tools/frame/Documents.h"

#include <gmock/gmock.h>

namespace test {
namespace {

using frame::AttributeValue;
using frame::Call;
using enum Ledger::Kind;

constexpr std::size_t kEchoDigits = 8;

// Exchange, Subscribe and Unsubscribe share the transaction response, so a wrong mix among these
// three is not noticed here.
bool Answers(Call call, Ledger::Kind kind)
{
    switch (kind) {
    case Connect:
        return call == Call::OnConnectResponse || call == Call::OnConnectResponse2;
    case Disconnect:
        return call == Call::OnDisconnectResponse;
    case Scan:
        return call == Call::OnProtocolScanResponse || call == Call::OnScanResponse;
    default:
        return call == Call::OnTransactionResponse;
    }
}

// The attribute's text decides: an empty result counts as success.
bool IsError(const std::wstring& answer)
{
    return !AttributeValue(answer, L"communicationError", L"CommunicationError").empty();
}

} // namespace

std::wstring Ledger::Enter(Request request)
{
    // The push comes first, so the first request gets id 0. Entries are never erased, which keeps
    // an id equal to its index.
    m_requests.push_back(std::move(request));
    return std::to_wstring(m_requests.size() - 1);
}

std::wstring Ledger::EchoData(const std::wstring& invokeId)
{
    // Example: id "12" becomes "00000012". The id may have at most eight digits, because the
    // subtraction is unsigned.
    return std::wstring(kEchoDigits - invokeId.size(), L'0') + invokeId;
}

void Ledger::OnVerdict(const std::wstring& invokeId, bool accepted)
{
    Request& request = Find(invokeId);
    request.refused = !accepted;

    Connection* connection = request.connection;
    // Without a bound channel or an open connection the request must be refused, and on a healthy
    // one it must be accepted. If the connection is disconnecting or has failed, either verdict
    // passes. Connects and scans have no connection, so only the phase counts for them.
    if (!IsBound() || (connection && !connection->IsOpen())) {
        EXPECT_FALSE(accepted) << "Request " << invokeId << " has nowhere to go";
    } else if (!connection || !(connection->disconnecting || connection->failed)) {
        EXPECT_TRUE(accepted) << "Request " << invokeId;
    }
    // A refused disconnect changes nothing. An accepted one leaves IsOpen true until its answer
    // comes. A Disconnect must carry a connection, since the pointer is used unchecked.
    if (accepted && request.kind == Disconnect)
        connection->disconnecting = true;
}

void Ledger::OnEvent(int receiver, const frame::Event& event)
{
    SCOPED_TRACE(event);
    EXPECT_NE(m_phase, Phase::Released) << "It came after the release";
    // An abort carries a connection reference where the other events carry an invoke id, so it
    // must branch off before Find parses that argument.
    if (event.call == Call::OnAbort)
        return OnAbort(receiver, event.arguments.front());

    Request& request = Find(event.arguments.front());
    const std::wstring& answer = event.arguments.back();
    // These two return on failure, so an event that reached the wrong receiver or has the wrong
    // type leaves the account unchanged.
    ASSERT_EQ(receiver, request.child);
    ASSERT_TRUE(Answers(event.call, request.kind));
    EXPECT_FALSE(request.refused || request.cancelled);
    if (request.connection) {
        // This tests closed and not IsOpen, because an abandoned connection may still get an
        // answer.
        EXPECT_FALSE(request.connection->closed) << "Its client has heard that the connection is gone";
    }

    // Burst frames arrive under the subscription's invoke id. They must not reach OnAnswer, which
    // would take them for a second answer.
    if (request.kind == Subscribe && AttributeValue(answer, L"burstFrame") == L"1")
        OnBurstFrame(request, answer);
    else
        OnAnswer(request, answer);
}

Ledger::Connection* Ledger::FindConnection(const std::wstring& reference)
{
    const auto found = std::ranges::find(m_connections, reference, &Connection::reference);
    return found == m_connections.end() ? nullptr : &*found;
}

void Ledger::OnAbort(int receiver, const std::wstring& reference)
{
    ASSERT_TRUE(FindConnection(reference));
    Connection& connection = *FindConnection(reference);
    EXPECT_EQ(receiver, connection.child);
    EXPECT_FALSE(connection.closed);
    // A release drops the answers that wait, also the one that explains the abort.
    EXPECT_TRUE(connection.failed || !IsBound()) << "None of its exchanges failed";
    // From here on IsOpen is false, so requests still waiting on this connection are no longer
    // owed.
    connection.closed = true;
    ++m_tally.aborts;
}

void Ledger::OnAnswer(Request& request, const std::wstring& answer)
{
    // The flag is set and tested in one step, and a second answer returns before it can change a
    // connection or the tally.
    ASSERT_FALSE(std::exchange(request.answered, true)) << "It is the second answer";
    if (request.kind == Connect)
        OnConnectAnswer(request, answer);
    else if (request.kind == Scan)
        ++m_tally.scans;
    else
        OnAnswerOfConnection(request, answer);
}

void Ledger::OnConnectAnswer(const Request& request, const std::wstring& answer)
{
    // A failed connect is a complete answer and leaves no connection behind.
    if (IsError(answer))
        return;
    EXPECT_EQ(AttributeValue(answer, L"shortAddress"), std::to_wstring(request.address));
    const std::wstring reference = AttributeValue(answer, L"communicationReference");
    EXPECT_FALSE(FindConnection(reference)) << "The reference has been given before";
    m_connections.push_back({reference, request.child, request.address});
}

void Ledger::OnAnswerOfConnection(const Request& request, const std::wstring& answer)
{
    Connection& connection = *request.connection;
    // Answers on one connection must come in the order of the requests while the channel is bound.
    // If requests 4 and 6 share a connection, an answer to 6 fails while 4 is still owed. The loop
    // ends by comparing addresses, so the request must be the element of m_requests itself and not
    // a copy.
    for (auto earlier = m_requests.begin(); IsBound() && &*earlier != &request; ++earlier)
        EXPECT_FALSE(earlier->connection == &connection && IsOwed(*earlier)) << "An earlier request was passed over";

    if (IsError(answer)) {
        EXPECT_EQ(request.kind, Exchange);
        // The connection stays open for now, so Owed lists its reference until the abort arrives.
        connection.failed = true;
        return;
    }
    EXPECT_EQ(AttributeValue(answer, L"communicationReference"), connection.reference);
    if (request.kind == Exchange) {
        EXPECT_EQ(AttributeValue(answer, L"byteArray"), request.data);
        ++m_tally.exchanges;
    } else if (request.kind == Subscribe) {
        // A later subscribe answer without burst mode does not clear the flag; an unsubscribe
        // answer does.
        connection.subscribed |= AttributeValue(answer, L"burstModeDetected") == L"1";
    } else if (request.kind == Unsubscribe) {
        connection.subscribed = false;
    } else {
        connection.closed = true;
        ++m_tally.disconnects;
    }
}

void Ledger::OnBurstFrame(const Request& subscription, const std::wstring& answer)
{
    EXPECT_TRUE((subscription.answered && subscription.connection->subscribed) || !IsBound());
    EXPECT_EQ(AttributeValue(answer, L"communicationReference"), subscription.connection->reference);
    EXPECT_EQ(AttributeValue(answer, L"byteArray"), subscription.data);
    ++m_tally.bursts;
}

void Ledger::EndRelease()
{
    // Abandoning the connections first takes their requests out of Owed, so that only unanswered
    // connects and scans can make the check fail.
    for (Connection& connection : m_connections)
        connection.abandoned = true;
    m_phase = Phase::Released;
    EXPECT_THAT(Owed(), testing::IsEmpty()) << "A release still answers connects and scans";
}

std::vector<Ledger::Connection*> Ledger::Connections(bool open)
{
    std::vector<Connection*> connections;
    for (Connection& connection : m_connections) {
        if (connection.IsOpen() == open)
            connections.push_back(&connection);
    }
    return connections;
}

bool Ledger::IsOwed(const Request& request)
{
    // Connects and scans have a null connection and stay owed until answered, refused or
    // cancelled.
    return !request.answered && !request.refused && !request.cancelled &&
           (!request.connection || request.connection->IsOpen());
}

std::vector<std::wstring> Ledger::Owed() const
{
    std::vector<std::wstring> owed;
    for (std::size_t number = 0; number < m_requests.size(); ++number) {
        if (IsOwed(m_requests[number]))
            owed.push_back(std::to_wstring(number));
    }
    for (const Connection& connection : m_connections) {
        if (connection.failed && connection.IsOpen())
            owed.push_back(connection.reference);
    }
    return owed;
}

std::vector<std::wstring> Ledger::OwedScans() const
{
    std::vector<std::wstring> owed;
    for (std::size_t number = 0; number < m_requests.size(); ++number) {
        if (m_requests[number].kind == Scan && IsOwed(m_requests[number]))
            owed.push_back(std::to_wstring(number));
    }
    return owed;
}

void Ledger::CheckWire(const loop::Loop& line) const
{
    const std::vector<loop::Device> devices = line.Devices();
    for (const loop::Exchange& exchange : line.Exchanges()) {
        SCOPED_TRACE(loop::ToHex(exchange.request));
        ASSERT_TRUE(exchange.frame);
        if (exchange.frame->command != loop::Device::kEchoCommand)
            continue;

        // EchoData's digits went out as hex, so the payload's hex text reads as the decimal id
        // again: bytes 00 00 00 12 mean request 12. An id that was never entered makes at() throw.
        const Request& request = m_requests.at(std::stoul(loop::ToHex(exchange.frame->payload)));
        EXPECT_FALSE(request.refused);
        // The connection's address serves as an index, so the devices must stand at the positions
        // of their polling addresses.
        EXPECT_EQ(exchange.frame->AddressWithoutFlags(), devices.at(request.connection->address).LongAddress());
    }
}

} // namespace test
