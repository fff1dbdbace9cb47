#pragma once

#include "tools/frame/Event.h"
#include "tools/loop/Loop.h"

#include <deque>

namespace test {

// The account that the clients of one channel keep of their requests. It judges every answer as it comes, reports
// what is wrong as a test failure, and knows what is still owed. It belongs to the frame's thread.
class Ledger
{
public:
    enum class Kind
    {
        Connect,
        Exchange,
        Subscribe,
        Unsubscribe,
        Disconnect,
        Scan,
    };

    struct Connection
    {
        std::wstring reference;
        int child;
        int address;
        bool subscribed = false;
        bool failed = false;        // an exchange has, so OnAbort is owed
        bool disconnecting = false; // as far as the client knows it is still open
        bool abandoned = false;     // by Abort or a release, which an answer that is under way may outlast
        bool closed = false;        // its client has been told so

        bool IsOpen() const { return !abandoned && !closed; }
    };

    struct Request
    {
        Kind kind;
        int child = kFrame;
        int address = 0;
        Connection* connection = nullptr;
        std::wstring data = {}; // that its answer must carry, or the burst frames of a subscription
        bool refused = false;
        bool cancelled = false;
        bool answered = false;
    };

    // What came to pass, so that a run in which nothing did cannot count as a success.
    struct Tally
    {
        int exchanges = 0;
        int bursts = 0;
        int scans = 0;
        int disconnects = 0;
        int aborts = 0;
    };

    static constexpr int kFrame = -1;

    // Enters a request before it is made, and gives its invoke id.
    std::wstring Enter(Request request);
    Request& Find(const std::wstring& invokeId) { return m_requests.at(std::stoul(invokeId)); }
    void OnVerdict(const std::wstring& invokeId, bool accepted);
    void OnEvent(int receiver, const frame::Event& event);

    void BeginRelease() { m_phase = Phase::Releasing; }
    void EndRelease();
    void Bind() { m_phase = Phase::Bound; }
    bool IsBound() const { return m_phase == Phase::Bound; }

    std::vector<Connection*> Connections(bool open);
    // The invoke ids of the requests, and the references of the failed connections, that wait for the channel.
    std::vector<std::wstring> Owed() const;
    std::vector<std::wstring> OwedScans() const;

    // Every echo command on the line must be an accepted request's, and go to the device of its connection.
    void CheckWire(const loop::Loop& line) const;

    const Tally& GetTally() const { return m_tally; }

    // The data of an echo command, which name its request.
    static std::wstring EchoData(const std::wstring& invokeId);

private:
    enum class Phase
    {
        Bound,
        Releasing,
        Released,
    };

    static bool IsOwed(const Request& request);

    Connection* FindConnection(const std::wstring& reference);
    void OnAbort(int receiver, const std::wstring& reference);
    void OnAnswer(Request& request, const std::wstring& answer);
    void OnConnectAnswer(const Request& request, const std::wstring& answer);
    void OnAnswerOfConnection(const Request& request, const std::wstring& answer);
    void OnBurstFrame(const Request& subscription, const std::wstring& answer);

    std::deque<Request> m_requests;
    std::deque<Connection> m_connections;
    Phase m_phase = Phase::Bound;
    Tally m_tally;
};

} // namespace test
