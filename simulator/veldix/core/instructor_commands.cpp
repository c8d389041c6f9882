// The instructor commands: requests, the send thread and the socket thread.
#include "simulator/veldix/core/instructor_commands.h"

#include "platform/net/net.h"
#include "simulator/commands/command_connect.h"
#include "protocol/request_frame.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <poll.h>
#include <sys/socket.h>

namespace dcs::veldix {

namespace {

// Turns a command number and its signed argument into a request and delivers it from worker
// threads. Send starts a send thread, which picks the target stations and starts one socket thread
// per frame, and that thread connects, waits until it can write and sends. Failures reach the
// caller only as texts in m_log, since the sending methods return nothing. The threads use the
// sender's members, so they must end before it is destroyed.
constexpr std::int32_t kAllStations = 51;

bool isManagerRequest(const std::string& letters) { return letters == "DSN" || letters == "DIN" || letters == "DPU"; }

} // namespace

// The sign of n gives the direction and its magnitude the amount, with 0 counted as positive.
// Number 1 with n = -5 gives IRW, 0, 5. SNP has the flag the other way round: n = 3 gives 0, 3 and
// n = -3 gives 1, 3.
std::optional<CommandRequest> MakeCommandRequest(int number, int n)
{
    const std::int32_t magnitude = std::abs(n);
    switch (number) {
    case 0:
        return CommandRequest{"DRV", n >= 0 ? 1 : 0, 0};
    case 1:
        return CommandRequest{"IRW", n >= 0 ? 1 : 0, magnitude};
    case 2:
        return CommandRequest{"SNP", n >= 0 ? 0 : 1, magnitude};
    case 4:
        return CommandRequest{"DSN", n, 0};
    case 5:
        return CommandRequest{"DIN", n, 0};
    case 6:
        // Magnitude 51 stands for all stations and becomes -1, so n = 7 gives 1, 7 and n = -51
        // gives -1, -1.
        return CommandRequest{"DPU", n >= 0 ? 1 : -1, magnitude == kAllStations ? -1 : magnitude};
    default:
        return std::nullopt;
    }
}

InstructorCommandSender::InstructorCommandSender(MessageLog& log, const simulator::AddressBook& addresses,
                                                 const StationStateTables& states,
                                                 std::function<std::vector<std::int32_t>()> stations,
                                                 CommandPorts ports)
    : m_log(log), m_addresses(addresses), m_states(states), m_stations(std::move(stations)), m_ports(ports)
{
}

void InstructorCommandSender::Send(CommandRequest request)
{
    // The lambda owns the request, because the thread may outlive the caller's copy.
    m_workers.start([this, request = std::move(request)] { CommandSendThread(request); });
}

void InstructorCommandSender::CommandSendThread(const CommandRequest& r)
{
    auto sendFrame = [this](const std::string& letters, std::int32_t station, std::int32_t first,
                            std::int32_t second, std::uint16_t port) {
        // Each socket thread gets its own frame, so a slow connection to one station does not
        // delay the others.
        Bytes frame;
        protocol::encodeRequestFrame(frame, {letters, station, first, second});
        m_workers.start([this, frame = std::move(frame), port] { CommandSocketThread(frame, port); });
    };
    // The manager's requests are one frame to station 51, also with an empty station list.
    if (isManagerRequest(r.letters)) {
        if (r.letters == "DPU")
            sendFrame("RUN", protocol::kManagerStation, r.p1, r.p2, m_ports.manager);
        else
            sendFrame("DLF", protocol::kManagerStation, r.letters == "DSN" ? 1 : -1, r.p1, m_ports.manager);
        return;
    }
    const std::vector<std::int32_t> stations = m_stations ? m_stations() : std::vector<std::int32_t>{};
    for (const std::int32_t n : stations) {
        // The state is copied once, so the tests below judge one and the same record.
        const StationStateRecord state = m_states.published(n);
        if (state.Online == 0) {
            char text[200];
            std::snprintf(text, sizeof text, "%d站离线%s命令下发失败!", n, r.letters.c_str());
            m_log.AddLogText(text);
            continue;
        }
        // Stations up to 50 need a master on network A or B and are skipped without a message;
        // higher numbers pass without this test.
        if (n <= 50 && state.MasterNetA != 1 && state.MasterNetB != 1)
            continue;
        sendFrame(r.letters, n, r.p1, r.p2, static_cast<std::uint16_t>(m_ports.commandBase + n));
    }
}

void InstructorCommandSender::CommandSocketThread(const Bytes& frame, std::uint16_t port)
{
    // The address is copied, so the connection and the timeout message name the same host.
    const std::string address = m_addresses.snapshot()->controllerAddress;
    auto [stream, error] = simulator::ConnectCommandPort(address, port, kConnectAttempts, m_connectTimeout);
    if (!stream) {
        m_log.AddLogText(MessageLog::errorText(error));
        char text[200];
        std::snprintf(text, sizeof text, "向IP:%s, Port:%d下发命令超时!", address.c_str(), port);
        m_log.AddLogText(text);
        return;
    }
    pollfd writable{stream->fd(), POLLOUT, 0};
    // ppoll takes nanoseconds, which a wait of 500 microseconds needs. The seconds are fixed at 0,
    // so kWritableWait must stay below one second.
    const timespec wait{0, static_cast<long>(std::chrono::nanoseconds(kWritableWait).count())};
    const int ready = ::ppoll(&writable, 1, &wait, nullptr);
    if (ready < 0) {
        m_log.LogSocketError();
        return;
    }
    if (ready == 0 || (writable.revents & POLLOUT) == 0) {
        m_log.AddLogText("FD_ISSET(sockClient, &fdwrite)=FALSE");
        return;
    }
    Bytes wire(frame);
    wire.resize(frame.size() + kTrailingZeros, 0);
    std::size_t sent = 0;
    while (sent < wire.size()) {
        // MSG_NOSIGNAL turns a connection closed by the peer into an error return instead of a
        // SIGPIPE that would end the process.
        const ssize_t n = ::send(stream->fd(), wire.data() + sent, wire.size() - sent, MSG_OOB | MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_log.LogSocketError();
            m_log.AddLogText("向DPU发送指令失败");
            return;
        }
        // send may take only part of the bytes, so the loop goes on from the first unsent one.
        sent += static_cast<std::size_t>(n);
    }
}

} // namespace dcs::veldix
