// Requests to the history service and the replies on the reply port.
#include "reports/build/report_exchange.h"

#include "platform/settings/settings.h"

#include <algorithm>
#include <cstring>

namespace dcs::reports {

using protocol::HistoryCommand;
using protocol::HistoryRequest;

// Carries the network side of a remote report over two connections: exchange opens one to send the
// request, and the station opens another to the listening port for its reply. One ReplyPort serves
// a report's requests one after the other, each with a deadline that covers both accepting and
// reading. A NetError does not leave open or exchange; it becomes an empty optional or an
// ExchangeEnd.
std::vector<HistoryRequest> splitHistoryRequest(const HistoryRequest& request)
{
    // At least 1, because a limit of 0 would leave `at` where it is and the loop would never end.
    const std::size_t limit = std::max<std::size_t>(1, protocol::historyRequestMaxPoints(request.command));
    std::vector<HistoryRequest> pieces;
    std::size_t at = 0;
    // The body runs before the test, so a request without points still gives one piece. With a
    // limit of 8, 20 points give pieces of 8, 8 and 4.
    do {
        HistoryRequest piece = request;
        const std::size_t n = std::min(limit, request.points.size() - at);
        piece.points.assign(request.points.begin() + static_cast<std::ptrdiff_t>(at),
                            request.points.begin() + static_cast<std::ptrdiff_t>(at + n));
        pieces.push_back(std::move(piece));
        at += n;
    } while (at < request.points.size());
    return pieces;
}

std::optional<std::vector<std::optional<float>>> readValuesReply(ByteView reply, HistoryCommand command,
                                                                 std::size_t expected)
{
    constexpr std::size_t kLetters = 3;
    const char* letters = protocol::historyReplyText(command);
    if (reply.size() < kLetters || std::memcmp(reply.data(), letters, kLetters) != 0)
        return std::nullopt;
    std::vector<std::optional<float>> values(expected);
    // Whole floats only: with 8 expected, a reply of 21 bytes gives (21 - 3) / 4 = 4 values, the 2
    // odd bytes are ignored and entries 4 to 7 stay empty.
    const std::size_t present = std::min(expected, (reply.size() - kLetters) / 4);
    for (std::size_t i = 0; i < present; ++i)
        values[i] = loadLE<float>(reply.data() + kLetters + 4 * i);
    return values;
}

std::optional<ReplyPort> ReplyPort::open(std::uint16_t port)
{
    try {
        return ReplyPort(TcpListener::listen(port, 0, kOneShotBacklog));
    } catch (const NetError&) {
        return std::nullopt;
    }
}

namespace {

using Clock = std::chrono::steady_clock;

Millis timeLeft(Clock::time_point deadline)
{
    // Never negative; the cast cuts off fractions, so less than one millisecond left already
    // counts as expired.
    return std::max(Millis(0), std::chrono::duration_cast<Millis>(deadline - Clock::now()));
}

// Bytes asked of one receive: a large reply grows piece by piece, not by its bound.
constexpr std::size_t kReceivePiece = 65536;

// Reads a connection until the peer closes it or `expectedBytes` have come.
ExchangeEnd readReply(TcpStream& in, std::size_t expectedBytes, Clock::time_point deadline, Bytes& reply)
{
    while (reply.size() < expectedBytes) {
        const Millis wait = timeLeft(deadline);
        if (wait.count() == 0)
            return ExchangeEnd::TimedOut;
        // Asking for no more than is still missing keeps the reply from growing past
        // `expectedBytes`.
        std::optional<Bytes> got = in.receiveSome(std::min(expectedBytes - reply.size(), kReceivePiece), wait);
        if (!got)
            break; // the service closed: the reply is what came
        reply.insert(reply.end(), got->begin(), got->end());
    }
    return ExchangeEnd::Replied;
}

} // namespace

ExchangeEnd ReplyPort::exchange(const ExchangeSettings& settings, ByteView request, std::size_t expectedBytes,
                                Bytes& reply)
{
    // Taken before connecting, so time spent on the connection shortens the wait for the reply.
    const auto deadline = Clock::now() + settings.timeout;
    reply.clear();
    try {
        TcpStream out = TcpStream::connect(settings.station, settings.timeout);
        if (!out.sendAll(request))
            return ExchangeEnd::ConnectFailed;
    } catch (const NetError&) {
        return ExchangeEnd::ConnectFailed;
    }
    try {
        for (;;) {
            const Millis wait = timeLeft(deadline);
            if (wait.count() == 0)
                return ExchangeEnd::TimedOut;
            std::optional<TcpStream> in = m_listener.accept(wait);
            if (!in)
                return ExchangeEnd::TimedOut;
            const std::uint32_t peer = in->peer().address;
            // `continue` ends the life of this stream and accepts again under the same deadline,
            // so strangers cannot prolong the wait.
            if (std::find(settings.peers.begin(), settings.peers.end(), peer) == settings.peers.end())
                continue; // not the history station: closed, the wait goes on
            return readReply(*in, expectedBytes, deadline, reply);
        }
    } catch (const NetError&) {
        // Bytes received before the error still count as a reply; readValuesReply leaves the
        // values that did not come empty.
        return reply.empty() ? ExchangeEnd::TimedOut : ExchangeEnd::Replied;
    }
}

std::chrono::milliseconds reportReplyTimeout() { return std::chrono::seconds(settings::reportReplyTimeout()); }

} // namespace dcs::reports
