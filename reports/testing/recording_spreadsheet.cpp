// The recording spreadsheet's log texts and the stand-in of the history service.
#include "reports/testing/recording_spreadsheet.h"

#include "history/server/request_handlers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace dcs::reports::testing {

// Supplies the message texts of the recording log and a small history service that runs on its own
// thread. The thread accepts one connection at a time, reads the request, notes it for the test
// and then connects back to the requester's reply port, since the answer does not travel on the
// request's connection. The chosen reply mode can drop, shorten or precede that answer. The mutex
// guards the notes shared with the test's thread.
std::vector<std::string> RecordingLog::texts() const
{
    std::vector<std::string> out;
    for (const Message& m : messages())
        out.push_back(m.text);
    return out;
}

// Members are initialised in the order of their declaration, and m_thread is declared last, so run
// finds the listener, the flags and the mutex ready.
HistoryServiceStandIn::HistoryServiceStandIn(history::HistoryFolders folders, protocol::HistoryPorts ports)
    : m_folders(std::move(folders)), m_ports(ports), m_listener(TcpListener::listen(ports.request, kLoopback)),
      m_thread([this] { run(); })
{
}

HistoryServiceStandIn::~HistoryServiceStandIn()
{
    // The flag comes before the join because run leaves its loop only on seeing it. The join waits
    // for an answer under way, so the thread is done with the members before they are destroyed.
    m_stop = true;
    m_listener.shutdown();
    m_thread.join();
}

// Returns a copy made under the lock, as the service thread may add a request while the test looks
// at the result.
std::vector<protocol::HistoryRequest> HistoryServiceStandIn::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

std::vector<std::size_t> HistoryServiceStandIn::requestLengths() const
{
    std::lock_guard lock(m_mutex);
    return m_lengths;
}

void HistoryServiceStandIn::run()
{
    while (!m_stop) {
        std::optional<TcpStream> connection = m_listener.accept(Millis(200));
        if (connection)
            answer(*connection);
    }
}

void HistoryServiceStandIn::answer(TcpStream& connection)
{
    // One request: what arrives until the requester closes, of which the service reads 100 bytes.
    Bytes received;
    for (;;) {
        std::optional<Bytes> got = connection.receiveSome(4096, Millis(5000));
        if (!got || got->empty())
            break;
        received.insert(received.end(), got->begin(), got->end());
    }
    // The address is taken while the connection is still open; the reply connection below needs
    // it.
    const Endpoint requester = connection.peer();
    connection.close();
    // Only the decoder sees the shortened request. Of 130 bytes received, 100 are decoded, while
    // m_lengths notes 130.
    const std::size_t taken = std::min(received.size(), protocol::kHistoryRequestMaxBytes);
    const auto decoded = protocol::decodeHistoryRequest(ByteView(received.data(), taken));
    if (!decoded || !*decoded)
        return;
    const protocol::HistoryRequest request = (*decoded)->request;
    {
        // Both lists grow under one lock, so equal indexes mean the same request. This happens
        // before any reply, so a test that has its answer also finds the request noted.
        std::lock_guard lock(m_mutex);
        m_requests.push_back(request);
        m_lengths.push_back(received.size());
    }
    std::optional<Bytes> reply = request.command == protocol::HistoryCommand::HR6
                                     ? history::RecallValuesReply(request, m_folders)
                                     : history::ReportValuesReply(request, m_folders);
    if (!reply || m_reply == StandInReply::Drop)
        return;
    const Endpoint back{requester.address, protocol::historyReplyPort(request.command, m_ports)};
    try {
        // The forged answer is complete and well formed, with no recall records or with 99.0 for
        // each value, so its use would show in the report. It is sent before the true answer's
        // connection is opened.
        if (m_reply == StandInReply::StrangerFirst) {
            Bytes forged;
            if (request.command == protocol::HistoryCommand::HR6) {
                protocol::encodeRecallReply(forged, 0, {});
            } else {
                const std::vector<float> nines(request.points.size() * 40, 99.0f);
                protocol::encodeValuesReply(forged, request.command, nines);
            }
            TcpStream stranger = connectFrom(0x7F000002, back);
            stranger.sendAll(forged);
        }
        // A reply of 20 bytes keeps 14 and one of 9 keeps 3; a reply of 7 or 8 bytes is also cut
        // to 3.
        if (m_reply == StandInReply::CutShort)
            reply->resize(reply->size() >= 9 ? reply->size() - 6 : 3);
        TcpStream out = TcpStream::connect(back, Millis(5000));
        out.sendAll(*reply);
    } catch (const NetError&) {
        // The requester is not listening: the reply is dropped, as the service does.
    }
}

TcpStream connectFrom(std::uint32_t from, const Endpoint& to)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw NetError("socket");
    TcpStream stream(fd);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(from);
    // The port stays 0 from the zeroed struct, so the system picks a free one. Binding before
    // connecting fixes the source address that the other side sees as its peer.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0)
        throw NetError("bind");
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_addr.s_addr = htonl(to.address);
    remote.sin_port = htons(to.port);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0)
        throw NetError("connect");
    return stream;
}

} // namespace dcs::reports::testing
