// Switching online debugging, receiving and decoding the monitoring datagrams, following pages.
#include "diagram/online/debug_session.h"

#include "diagram/online/command_frames.h"
#include "diagram/online/message_format.h"
#include "diagram/online/monitor_decoding.h"
#include "diagram/online/online_texts.h"
#include "diagram/online/page_feeders.h"

namespace dcs::diagram {

namespace {

// The most a datagram is read with; larger ones fail the length check.
constexpr std::size_t kReceiveSize = 1024;
constexpr int kOfflineTicks = 3;

struct FollowTexts {
    const char* stopPage;
    const char* stopFeeders;
    const char* startPage;
    const char* startFeeders;
};

constexpr const char* kNoServerJump = "No Server found(OnJumptoreference)";

FollowTexts followTexts(PageFollowCaller caller)
{
    switch (caller) {
    case PageFollowCaller::Statistics:
        return {kMsgNoServerOnStatistics, kMsgNoServerOnStatistics, kMsgNoServerOnStatistics, kMsgNoServerOnStatistics};
    case PageFollowCaller::PageSwitch:
        return {kMsgNoServer, kMsgNoServer, kMsgNoServer, kMsgNoServerOnPageSwitch};
    case PageFollowCaller::FindBlock:
        return {kMsgNoServer, kMsgNoServer, kMsgNoServer, kMsgNoServer};
    case PageFollowCaller::JumpToReference:
        break;
    }
    return {kNoServerJump, kNoServerJump, kNoServerJump, kNoServerJump};
}

} // namespace

DebugSession::DebugSession(ControllerLink& link, int& debugRunning, std::string acceptedSender, SteadyNow now)
    : m_link(link),
      m_running(debugRunning),
      m_acceptedSender(std::move(acceptedSender)),
      m_now(now ? std::move(now) : SteadyNow([] { return std::chrono::steady_clock::now(); }))
{
}

bool DebugSession::OpenMonitorSocket(std::uint16_t port)
{
    try {
        m_socket = UdpSocket::bindShared(port);
        return true;
    } catch (const NetError&) {
        m_socket.reset();
        m_link.log().Show(Message{kMsgSocketFailed, "", MessageKind::Warning});
        return false;
    }
}

int DebugSession::MonitorSocketDescriptor() const { return m_socket ? m_socket->fd() : -1; }

std::uint16_t DebugSession::MonitorPort() const { return m_socket ? m_socket->localPort() : 0; }

void DebugSession::CloseMonitorSocket() { m_socket.reset(); }

MonitorVerdict DebugSession::TakeDatagram(ByteView datagram, const Endpoint& sender)
{
    return m_buffer.Take(datagram, sender.addressText(), m_acceptedSender, Running(), m_link.Document().m_station);
}

int DebugSession::ReceivePending()
{
    if (!m_socket)
        return 0;
    int taken = 0;
    while (auto d = m_socket->receive(kReceiveSize + 1, Millis(0)))
        if (TakeDatagram(d->data, d->sender) == MonitorVerdict::Taken)
            ++taken;
    return taken;
}

void DebugSession::SetRunning(bool on)
{
    m_running = on ? 1 : 0;
    CDovoDoc& doc = m_link.Document();
    if (doc.m_station >= 1 && doc.m_station <= static_cast<int>(doc.m_debugOn.size()))
        doc.m_debugOn[static_cast<std::size_t>(doc.m_station - 1)] = m_running;
}

bool DebugSession::MarkOutputsStale()
{
    bool changed = false;
    for (const auto& obj : m_link.Document().Objects())
        if (obj && obj->IsBlock() && !obj->m_outputsStale) {
            obj->m_outputsStale = true;
            changed = true;
        }
    return changed;
}

bool DebugSession::SendForPageAndFeeders(bool start, int page, const char* pageMessage, const char* feedersMessage,
                                         std::optional<Millis> timeout)
{
    const int station = m_link.Document().m_station;
    auto frame = [&](int p) { return start ? StartMonitoringFrame(station, p) : StopMonitoringFrame(station, p); };
    auto failed = [&](const char* message) {
        if (message)
            m_link.log().Show(Message{message, "", MessageKind::Warning});
        return false;
    };
    if (!m_link.SendToHost(station, frame(page), timeout))
        return failed(pageMessage);
    for (int p : PagesFeeding(m_link.Document(), page))
        if (!m_link.SendToHost(station, frame(p), timeout))
            return failed(feedersMessage);
    if (start)
        m_lastHeard = m_now();
    return true;
}

bool DebugSession::AskAgain(int page)
{
    const Millis timeout = m_link.Settings().askAgainTimeout;
    const bool asked = SendForPageAndFeeders(false, page, nullptr, nullptr, timeout) &&
                       SendForPageAndFeeders(true, page, nullptr, nullptr, timeout);
    // A controller not yet listening is asked after the next silence.
    m_lastHeard = m_now();
    if (asked)
        ++m_asksSent;
    return asked;
}

DebugSession::Toggled DebugSession::Toggle(int currentPage)
{
    const int station = m_link.Document().m_station;
    if (!m_link.ComputeStationAddresses(station))
        return Toggled::Unchanged;
    const bool turningOn = !Running();
    if (!SendForPageAndFeeders(turningOn, currentPage, kMsgNoServerOnDebug, kMsgNoServerOnDebug))
        return Toggled::Unchanged;
    SetRunning(turningOn);
    if (turningOn) {
        m_offlineCount = 0;
        m_buffer.Clear();
        MarkOutputsStale();
    }
    return turningOn ? Toggled::On : Toggled::Off;
}

DebugSession::TickResult DebugSession::Tick(int currentPage)
{
    TickResult r;
    CDovoDoc& doc = m_link.Document();
    const int station = doc.m_station;
    // A controller that has stopped sends nothing more: a tick without datagrams still looks at the
    // station's state, so that debugging ends once the station has gone offline.
    const bool buffered = !m_buffer.Empty();
    m_link.RefreshStatus();
    const bool online = StationOnline(doc, station);
    if (online) {
        m_offlineCount = 0;
    } else if (++m_offlineCount >= kOfflineTicks) {
        m_offlineCount = 0;
        m_buffer.Clear();
        m_link.log().Show(
            Message{FormatOnlineText(kMsgDebugStationOffline, station), kOnlineErrorCaption, MessageKind::Warning});
        SetRunning(false);
        r.ran = true;
        r.wentOffline = true;
        return r;
    }
    if (!buffered) {
        // A controller started again knows no page to report: it stays silent until asked.
        if (Running() && m_now() - m_lastHeard >= kMonitorSilence) {
            r.markedStale = MarkOutputsStale();
            if (online)
                r.askedAgain = AskAgain(currentPage);
        }
        return r;
    }
    m_lastHeard = m_now();
    r.ran = true;
    const auto packets = m_buffer.TakeAll();
    r.recordsApplied = ApplyMonitorPackets(doc, packets);
    if (Running())
        r.fedConnectors = FeedPageInputs(doc, currentPage);
    return r;
}

bool DebugSession::FollowPage(int from, int to, PageFollowCaller caller)
{
    if (!Running() || from == to)
        return true;
    if (!m_link.ComputeStationAddresses(m_link.Document().m_station))
        return false;
    const FollowTexts t = followTexts(caller);
    if (!SendForPageAndFeeders(false, from, t.stopPage, t.stopFeeders))
        return false;
    MarkOutputsStale();
    return SendForPageAndFeeders(true, to, t.startPage, t.startFeeders);
}

} // namespace dcs::diagram
