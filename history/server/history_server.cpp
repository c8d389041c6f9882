// The history request server's thread, its bounded receive and the delivery of the replies.
#include "history/server/history_server.h"

#include "history/server/request_handlers.h"
#include "history/server/trend_reply.h"
#include "platform/bytes/bytes.h"

#include <sys/socket.h>
#include <sys/time.h>

#include <chrono>

namespace dcs::history {

namespace {

using protocol::HistoryCommand;
using Clock = std::chrono::steady_clock;

// Takes history requests on one thread and answers each over a second connection, made back to the
// requester. A request passes from Run to Serve, which receives and decodes it and picks the
// handler by command; the handler has the answer computed from the history files and passes it to
// Deliver. Requests are served strictly one after another, so a slow one holds up the next, and
// the waits on the network carry time-outs for that reason. A request that fails is logged and
// dropped, and the thread goes on. Start and Stop belong to the owner's thread and share the stop
// flag and the listener with Run.
constexpr Millis kAcceptPoll{200}; // how often the thread looks at its stop flag

// Makes a blocked send fail once the time has passed. The milliseconds are split for the system
// call: 1500 ms becomes 1 s and 500000 us. A time-out of 0 means no limit to the system, so the
// sends would then wait as long as the peer likes.
bool setSendTimeout(const TcpStream& stream, Millis timeout)
{
    timeval tv{};
    tv.tv_sec = static_cast<time_t>(timeout.count() / 1000);
    tv.tv_usec = static_cast<suseconds_t>((timeout.count() % 1000) * 1000);
    return ::setsockopt(stream.fd(), SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv) == 0;
}

std::string requestName(const protocol::HistoryRequest& r) { return protocol::historyCommandText(r.command); }

} // namespace

bool sendHistoryBody(TcpStream& stream, ByteView body, Millis timeout)
{
    // The limit stays on the socket and applies to each send that follows, not to the body as a
    // whole.
    if (!setSendTimeout(stream, timeout))
        return false;
    const std::vector<std::size_t> pieces = protocol::historyBodyPieces(body.size()); // the length word first
    Bytes length(4);
    // The length counts the body only, without these four bytes, and goes out little-endian: 2500
    // is sent as C4 09 00 00.
    storeLE<std::int32_t>(length.data(), static_cast<std::int32_t>(body.size()));
    if (!stream.sendAll(length))
        return false;
    std::size_t at = 0;
    // Piece 0 is the length word already sent, so the loop starts at 1 while `at` counts body
    // bytes from 0. A body of 2500 bytes goes out as 1024, 1024 and 452.
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        if (!stream.sendAll(body.subspan(at, pieces[i])))
            return false;
        at += pieces[i];
    }
    return true;
}

HistoryServer::HistoryServer(HistoryFolders folders, Log& log, HistoryServerOptions options)
    : m_folders(std::move(folders)), m_log(log), m_options(options)
{
}

// The thread works on this object's members, and destroying a std::thread that is still joinable
// ends the program, so it is joined first.
HistoryServer::~HistoryServer() { Stop(); }

bool HistoryServer::Start()
{
    // A second call while the thread runs changes nothing and reports success. After Stop the
    // thread is no longer joinable, and Start binds the port again.
    if (m_thread.joinable())
        return true;
    try {
        m_listener = TcpListener::listen(m_options.ports.request, m_options.listenAddress, m_options.backlog);
    } catch (const NetError& e) {
        std::string line = "history requests: port " + std::to_string(m_options.ports.request) +
                           " cannot be bound (" + e.what() + "); " + kSocketFailMessage + "; recording goes on without the request server";
        if (m_options.ports.request < 1024)
            line += "; a port below 1024 needs the capability cap_net_bind_service on the program (see the README)";
        m_log.message(line);
        return false;
    }
    m_port = m_listener.localPort();
    // Stop leaves the flag set, so it is cleared before the new thread starts; otherwise Run would
    // return at once.
    m_stop = false;
    m_thread = std::thread([this] { Run(); });
    return true;
}

// The order matters: the flag is set first so that a woken thread sees it, the shutdown then cuts
// short a wait in accept, and the listener is closed only after the join because Run uses it until
// then. A request in hand is finished first, so the call can last as long as that request's
// time-outs.
void HistoryServer::Stop()
{
    m_stop = true;
    if (m_listener.isOpen())
        m_listener.shutdown();
    if (m_thread.joinable())
        m_thread.join();
    m_listener.close();
}

void HistoryServer::Run()
{
    while (!m_stop) {
        std::optional<TcpStream> connection;
        try {
            connection = m_listener.accept(kAcceptPoll);
        } catch (const NetError& e) {
            // Shutting the listener down in Stop may also surface here as an error; the loop then
            // ends because the flag is already set.
            m_log.message(std::string("history requests: accept failed: ") + e.what());
            continue;
        }
        // No connection came within the poll time; the loop goes round to look at the stop flag.
        if (!connection)
            continue;
        Serve(*connection);
    }
}

// Collects bytes until they decode to a whole request. After each part the decoder sees all bytes
// so far and gives one of three results: an error, which refuses the request at once; no request
// yet, which means more bytes are needed; or the request. On each path that returns nothing, `why`
// holds the reason for the log.
std::optional<protocol::HistoryRequest> HistoryServer::ReceiveRequest(TcpStream& connection, Millis timeout,
                                                                      std::string& why)
{
    const auto deadline = Clock::now() + timeout;
    Bytes received;
    for (;;) {
        const auto decoded = protocol::decodeHistoryRequest(received);
        if (!decoded.ok()) {
            why = "refused: " + decoded.error().message() + " (received \"" +
                  escapeBytes(std::string_view(reinterpret_cast<const char*>(received.data()),
                                               std::min<std::size_t>(received.size(), 3))) +
                  "\", " + std::to_string(received.size()) + " bytes)";
            return std::nullopt;
        }
        if (*decoded)
            return std::move((*decoded)->request);
        // Checked before receiving, so the room left, which is the size asked of receiveSome, is
        // never 0.
        if (received.size() >= protocol::kHistoryRequestMaxBytes) {
            why = "refused: no complete request in " + std::to_string(received.size()) + " bytes";
            return std::nullopt;
        }
        // The deadline is fixed on entry, so bytes that trickle in do not extend it: with 2900 of
        // 3000 ms gone, the next wait is at most 100 ms. The steady clock keeps it unaffected when
        // the system time is set.
        const auto left = std::chrono::duration_cast<Millis>(deadline - Clock::now());
        if (left.count() <= 0) {
            why = "no complete request within " + std::to_string(timeout.count()) + " ms (" +
                  std::to_string(received.size()) + " bytes)";
            return std::nullopt;
        }
        std::optional<Bytes> part;
        try {
            part = connection.receiveSome(protocol::kHistoryRequestMaxBytes - received.size(), left);
        } catch (const NetError& e) {
            why = std::string("receive failed: ") + e.what();
            return std::nullopt;
        }
        if (!part) {
            why = "the requester closed after " + std::to_string(received.size()) +
                  " bytes, before the request was complete";
            return std::nullopt;
        }
        received.insert(received.end(), part->begin(), part->end());
    }
}

void HistoryServer::Serve(TcpStream& connection)
{
    Endpoint peer;
    try {
        // Read while the connection is still open, since the reply needs this address after the
        // close below.
        peer = connection.peer();
    } catch (const NetError& e) {
        m_log.message(std::string("history requests: the requester's address cannot be had: ") + e.what());
        return;
    }
    std::string why;
    const auto request = ReceiveRequest(connection, m_options.receiveTimeout, why);
    // The request's connection carries no reply; it is closed before the answer is computed,
    // whether or not the request was good.
    connection.close();
    if (!request) {
        m_log.message("history request from " + peer.addressText() + ": " + why);
        return;
    }
    switch (request->command) {
    case HistoryCommand::HRM: ReplyAlarmHistory(*request, peer.address); break;
    case HistoryCommand::HRT: ReplyTrendValues(*request, peer.address); break;
    case HistoryCommand::HR1: ReplyShiftValues(*request, peer.address); break;
    case HistoryCommand::HR2: ReplyDayValues(*request, peer.address); break;
    case HistoryCommand::HR3: ReplyMonthValues(*request, peer.address); break;
    case HistoryCommand::HR4: ReplyYearValues(*request, peer.address); break;
    case HistoryCommand::HR5: ReplyInstantValues(*request, peer.address); break;
    case HistoryCommand::HR6: ReplyRecallValues(*request, peer.address); break;
    }
}

// HR1 to HR5 all end here, because ReportValuesReply tells them apart by the command. Their reply
// goes out in one send, without the length word that trend and alarm bodies get.
void HistoryServer::ReplyReportValues(const protocol::HistoryRequest& r, std::uint32_t peer)
{
    std::string error;
    const auto reply = ReportValuesReply(r, m_folders, &error);
    Deliver(r, peer, reply, error, false);
}

void HistoryServer::ReplyShiftValues(const protocol::HistoryRequest& r, std::uint32_t peer) { ReplyReportValues(r, peer); }
void HistoryServer::ReplyDayValues(const protocol::HistoryRequest& r, std::uint32_t peer) { ReplyReportValues(r, peer); }
void HistoryServer::ReplyMonthValues(const protocol::HistoryRequest& r, std::uint32_t peer) { ReplyReportValues(r, peer); }
void HistoryServer::ReplyYearValues(const protocol::HistoryRequest& r, std::uint32_t peer) { ReplyReportValues(r, peer); }
void HistoryServer::ReplyInstantValues(const protocol::HistoryRequest& r, std::uint32_t peer) { ReplyReportValues(r, peer); }

void HistoryServer::ReplyRecallValues(const protocol::HistoryRequest& r, std::uint32_t peer)
{
    std::string error;
    const auto reply = RecallValuesReply(r, m_folders, &error);
    Deliver(r, peer, reply, error, false);
}

void HistoryServer::ReplyTrendValues(const protocol::HistoryRequest& r, std::uint32_t peer)
{
    std::string error;
    const auto body = TrendValuesBody(r, m_folders, &error);
    Deliver(r, peer, body, error, true);
}

void HistoryServer::ReplyAlarmHistory(const protocol::HistoryRequest& r, std::uint32_t peer)
{
    std::string error;
    const auto body = AlarmHistoryBody(r, m_folders, &error);
    Deliver(r, peer, body, error, true);
}

// `reply` and `error` are independent: a text with a reply is logged and the reply still sent, as
// when a recall walk ends early, while a missing reply ends the call after a second log line.
void HistoryServer::Deliver(const protocol::HistoryRequest& r, std::uint32_t peer, const std::optional<Bytes>& reply,
                            const std::string& error, bool inPieces)
{
    // The address is the requester's own, but the port comes from the command and the options, not
    // from the port the request was sent from.
    const Endpoint to{peer, protocol::historyReplyPort(r.command, m_options.ports)};
    if (!error.empty())
        m_log.message("history request " + requestName(r) + " from " + to.addressText() + ": " + error);
    if (!reply) {
        m_log.message("history request " + requestName(r) + " from " + to.addressText() + ": no reply sent");
        return;
    }
    try {
        TcpStream stream = TcpStream::connect(to, m_options.connectTimeout);
        // Both ways set the send time-out before the first byte; if it cannot be set, nothing is
        // sent and the reply counts as not sent.
        const bool sent = inPieces ? sendHistoryBody(stream, *reply, m_options.sendTimeout)
                                   : (setSendTimeout(stream, m_options.sendTimeout) && stream.sendAll(*reply));
        if (!sent)
            m_log.message("history request " + requestName(r) + ": the reply to " + to.addressText() + ":" +
                          std::to_string(to.port) + " could not be sent within " +
                          std::to_string(m_options.sendTimeout.count()) + " ms; dropped");
    } catch (const NetError& e) {
        // A requester that does not listen on its reply port gets nothing; no retry.
        m_log.message("history request " + requestName(r) + ": no connection to " + to.addressText() + ":" +
                      std::to_string(to.port) + " (" + e.what() + "); reply dropped");
    }
}

} // namespace dcs::history
