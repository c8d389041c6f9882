// The remote road of a periodic report: its requests to the history service and the reading of the
// replies on the report's reply port.
//
// The service reads at most 100 bytes of a request, so a definition with more points than one
// request carries (8 for "HR1", 10 for "HR2" to "HR4") is asked in several requests of the same
// frame, each with the next points; their values are joined in point order. The reply port listens
// before a request is sent; only the history station (and loopback when that is this computer) is
// taken as the replier, other connections are closed; a reply is read until the service closes it
// or the values expected have come, and everything waits at most the reply time-out.
#pragma once

#include "platform/log/log.h"
#include "platform/net/net.h"
#include "protocol/history_request.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace dcs::reports {

inline constexpr const char* kSocketFailMessage = "Socket Fail to Create";

// The requests of one report: the fields of `request` with its points cut into pieces of at most
// the command's limit (one request without points for a definition without points).
std::vector<protocol::HistoryRequest> splitHistoryRequest(const protocol::HistoryRequest& request);

// The values a reply holds, in order, when it begins with the reply letters of `command`; the values
// beyond its end are missing (nothing), bytes beyond the `expected` values are not read. Nothing at
// all when the letters are wrong.
std::optional<std::vector<std::optional<float>>> readValuesReply(ByteView reply, protocol::HistoryCommand command,
                                                                 std::size_t expected);

enum class ExchangeEnd {
    Replied,        // the reply's bytes are there (maybe cut short)
    ConnectFailed,  // the request could not be sent
    TimedOut,       // no reply from the history station within the time-out
};

struct ExchangeSettings {
    Endpoint station;                   // the history service's request port
    std::vector<std::uint32_t> peers;   // addresses taken as the replier
    std::chrono::milliseconds timeout{30000};
};

// One listening reply port for all requests of a report.
class ReplyPort {
public:
    // Listens on the port of all addresses; nothing when the port cannot be had.
    static std::optional<ReplyPort> open(std::uint16_t port);

    // Sends one request and reads its reply, whose length is at most `expectedBytes`.
    ExchangeEnd exchange(const ExchangeSettings& settings, ByteView request, std::size_t expectedBytes, Bytes& reply);

private:
    explicit ReplyPort(TcpListener listener) : m_listener(std::move(listener)) {}
    TcpListener m_listener;
};

// The reply time-out: DCS_REPORT_REPLY_TIMEOUT_S seconds (1 to 3600), 30 when unset.
std::chrono::milliseconds reportReplyTimeout();

} // namespace dcs::reports
