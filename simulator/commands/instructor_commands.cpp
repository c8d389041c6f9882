// The instructor commands' handlers, dispatcher and sender.
#include "simulator/commands/instructor_commands.h"
#include "platform/net/net.h"
#include "simulator/commands/command_connect.h"
#include "protocol/request_frame.h"

#include <cerrno>
#include <cstdio>

namespace dcs::simulator {

namespace {

// A command passes through three stages: the caller's thread filters it and announces it, a
// dispatch worker chooses the stations, and one sender worker per frame connects and sends. The
// caller gets no delivery result; a failed connect or send shows up only as lines in the message
// ring. All workers run in m_workers, and they use the shared state and word tables, the address
// book and the ring through this object.
constexpr std::chrono::milliseconds kConnectTimeout{1000};

// The pattern must hold exactly one %lld, matching the cast; text beyond 199 bytes is cut.
std::string format(const char* pattern, std::int64_t n)
{
    char text[200];
    std::snprintf(text, sizeof text, pattern, static_cast<long long>(n));
    return text;
}

bool isManagerRequest(const std::string& code) { return code == "DSN" || code == "DIN" || code == "DPU"; }

} // namespace

InstructorCommands::InstructorCommands(CommMessageRing& ring, const AddressBook& addresses, CommandSources sources,
                                       CommandPorts ports)
    : m_ring(ring), m_addresses(addresses), m_sources(std::move(sources)), m_ports(ports)
{
}

// The workers' lambdas hold this, so they have to end before the members are destroyed. The ring
// and the address book are only referenced and must outlive this object.
InstructorCommands::~InstructorCommands() { m_workers.joinAll(); }

bool InstructorCommands::OnRegisteredMessage(std::string_view name, std::int64_t wParam, std::int64_t lParam)
{
    std::string code;
    if (name == kInitReadWrite)
        code = "IRW";
    else if (name == kSnapShot)
        code = "SNP";
    else if (name == kAccelrator)
        code = "ACC";
    else if (name == kModalDriver)
        code = "DRV";
    else if (name == kAlarm)
        code = "ALA";
    else
        return false;
    // A known name counts as handled even with no table loaded. The first test also keeps an unset
    // tableLoaded from being called, which would throw.
    if (!m_sources.tableLoaded || !m_sources.tableLoaded())
        return true;
    const Request request{code, static_cast<std::int32_t>(wParam), static_cast<std::int32_t>(lParam)};
    if (code == "IRW") {
        // Only the values 0 and 1 get a line for the operator; another wParam is still dispatched,
        // unannounced.
        if (wParam == 1)
            post(format("收到Hoza发送过来的存%lld组初始条件指令.", lParam));
        else if (wParam == 0)
            post(format("收到Hoza发送过来的读%lld组初始条件指令.", lParam));
    } else if (code == "SNP") {
        if (wParam == 0)
            post(format("收到Hoza发送过来的%lld组抽点指令.", lParam));
        else if (wParam == 1)
            post(format("收到Hoza发送过来的%lld组回退指令.", lParam));
    } else if (code == "DRV") {
        // Run or freeze only what is not in that state already.
        const auto stations = m_sources.stationNumbers();
        // Offline stations are counted here too. With one station running and one frozen, a run
        // command finds both counts at 1: no line is posted, but it is dispatched and the worker
        // leaves out the running station. With both running, frozen is 0 and nothing is
        // dispatched.
        int running = 0;
        int frozen = 0;
        bool anyOnline = false;
        for (const std::int32_t s : stations) {
            (m_sources.words->runState(s) > 0 ? running : frozen) += 1;
            anyOnline = anyOnline || m_sources.states->published(s).online;
        }
        if (!anyOnline)
            return true;
        if (wParam == 1) {
            if (running == 0)
                post("收到Hoza发送过来的运行指令.");
            else if (frozen == 0)
                return true;
        } else if (wParam == 0) {
            if (frozen == 0)
                post("收到Hoza发送过来的冻结指令.");
            else if (running == 0)
                return true;
        } else {
            return true;
        }
    }
    Dispatch(request);
    return true;
}

void InstructorCommands::OnLinkRequest(std::string_view code, std::int32_t p1, std::int32_t p2)
{
    // Link requests pass the same table check but, unlike the registered messages, post no line of
    // their own.
    if (!m_sources.tableLoaded || !m_sources.tableLoaded())
        return;
    Dispatch(Request{std::string(code), p1, p2});
}

void InstructorCommands::Dispatch(Request request)
{
    // The request is moved into the lambda, so the worker owns it after the caller has returned.
    m_workers.start([this, request = std::move(request)] { DispatchCommandThread(request); });
}

void InstructorCommands::DispatchCommandThread(const Request& r)
{
    // The manager's requests are one frame each, whatever the station list holds.
    if (isManagerRequest(r.code)) {
        const bool run = r.code == "DPU";
        // DPU passes both parameters on under the code RUN. DSN and DIN share the code DLF and are
        // told apart by the first value: p1 = 7 becomes (1, 7) for DSN and (-1, 7) for DIN, and
        // their p2 is not sent.
        const std::int32_t first = run ? r.p1 : (r.code == "DSN" ? 1 : -1);
        const std::int32_t second = run ? r.p2 : r.p1;
        m_workers.start([this, code = std::string(run ? "RUN" : "DLF"), first, second] {
            SendCommandThread(code, protocol::kManagerStation, first, second, m_ports.manager);
        });
        return;
    }
    for (const std::int32_t station : m_sources.stationNumbers()) {
        const StationStateRecord state = m_sources.states->published(station);
        if (!state.online) {
            // A run or freeze command passes over offline stations silently; other commands report
            // each one.
            if (r.code != "DRV") {
                char text[200];
                std::snprintf(text, sizeof text, "%d站离线%s命令下发失败!", station, r.code.c_str());
                post(text);
            }
            continue;
        }
        if (r.code == "DRV") {
            // The run state is read again for each station, as the handler only decided whether
            // the command was needed at all.
            const std::int16_t run = m_sources.words->runState(station);
            if ((r.p1 == 1 && run > 0) || (r.p1 == 0 && run <= 0))
                continue;
        }
        // An online station up to 50 still gets no frame when both alive values are 0; higher
        // numbers skip this check.
        if (station <= 50 && state.aliveA == 0 && state.aliveB == 0) {
            post(format("%lld站网卡异常,命令下发失败!", station));
            continue;
        }
        // Station 3 gives 6300 + 3 = 6303. With the default ports the manager's 51 gives 6351
        // either way; the separate case matters once the ports are set differently.
        const auto port = station == protocol::kManagerStation
                              ? m_ports.manager
                              : static_cast<std::uint16_t>(m_ports.commandBase + station);
        // Everything is captured by value, because the loop variable and r can be gone before the
        // sender runs.
        m_workers.start([this, code = r.code, station, first = r.p1, second = r.p2, port] {
            SendCommandThread(code, station, first, second, port);
        });
    }
}

void InstructorCommands::SendCommandThread(const std::string& code, std::int32_t station, std::int32_t first,
                                           std::int32_t second, std::uint16_t port)
{
    Bytes frame;
    protocol::encodeRequestFrame(frame, {code, station, first, second});
    // The address is read when the frame is sent, not when the command came in, and is copied so
    // that it stays valid for the error text.
    const std::string address = m_addresses.snapshot()->controllerAddress;
    // An unreachable controller can hold this worker for about 4 seconds, 4 attempts of 1000 ms.
    // An address that does not parse gets no attempt and returns EHOSTUNREACH.
    auto [stream, error] = ConnectCommandPort(address, port, kConnectAttempts, kConnectTimeout);
    if (!stream) {
        ReportSocketError(m_ring, error);
        char text[200];
        std::snprintf(text, sizeof text, "向IP:%s, Port:%d下发命令超时!", address.c_str(), port);
        post(text);
        return;
    }
    if (!stream->sendAll(frame)) {
        ReportSocketError(m_ring, errno);
        post("向DPU发送指令失败");
    }
}

} // namespace dcs::simulator
