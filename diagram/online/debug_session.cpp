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

void DebugSession::Outgoing::Add(Bytes frame, const char* message, bool start)
{
    frames.push_back(std::move(frame));
    messages.push_back(message);
    starts += start ? 1 : 0;
}

void DebugSession::Outgoing::AddPageAndFeeders(const CDovoDoc& doc, bool start, int page, const char* pageMessage,
                                               const char* feedersMessage)
{
    const int station = doc.m_station;
    auto frame = [&](int p) { return start ? StartMonitoringFrame(station, p) : StopMonitoringFrame(station, p); };
    Add(frame(page), pageMessage, start);
    for (int p : PagesFeeding(doc, page))
        Add(frame(p), feedersMessage, start);
}

std::size_t DebugSession::Send(const Outgoing& out, std::optional<Millis> timeout)
{
    const std::size_t written = m_link.SendFramesToHost(m_link.Document().m_station, out.frames, timeout);
    if (written < out.frames.size() && out.messages[written])
        m_link.log().Show(Message{out.messages[written], "", MessageKind::Warning});
    if (written == out.frames.size() && out.starts > 0)
        m_lastHeard = m_now();
    return written;
}

bool DebugSession::AskAgain(int page)
{
    Outgoing out;
    out.AddPageAndFeeders(m_link.Document(), false, page, nullptr, nullptr);
    out.AddPageAndFeeders(m_link.Document(), true, page, nullptr, nullptr);
    const bool asked = Send(out, m_link.Settings().askAgainTimeout) == out.frames.size();
    // A controller not yet listening is asked after the next silence.
    m_lastHeard = m_now();
    if (asked)
        ++m_asksSent;
    return asked;
}

bool DebugSession::SendPendingStops()
{
    if (!m_pendingStops)
        return true;
    PendingStops& owed = *m_pendingStops;
    if (owed.tried && m_now() - *owed.tried < kMonitorSilence)
        return false;
    m_link.RefreshStatus();
    if (!StationOnline(m_link.Document(), owed.station))
        return false;
    std::vector<Bytes> frames;
    for (int p : owed.pages)
        frames.push_back(StopMonitoringFrame(owed.station, p));
    if (m_link.SendFramesToHost(owed.station, frames, m_link.Settings().askAgainTimeout) < frames.size()) {
        owed.tried = m_now();
        return false;
    }
    m_pendingStops.reset();
    return true;
}

DebugSession::Toggled DebugSession::Toggle(int currentPage)
{
    const int station = m_link.Document().m_station;
    if (!m_link.ComputeStationAddresses(station))
        return Toggled::Unchanged;
    const bool turningOn = !Running();
    Outgoing out;
    const bool owed = m_pendingStops && m_pendingStops->station == station;
    if (owed)
        for (int p : m_pendingStops->pages)
            out.Add(StopMonitoringFrame(station, p), kMsgNoServerOnDebug, false);
    else
        SendPendingStops(); // another station's
    out.AddPageAndFeeders(m_link.Document(), turningOn, currentPage, kMsgNoServerOnDebug, kMsgNoServerOnDebug);
    const std::size_t ownedFrames = owed ? m_pendingStops->pages.size() : 0;
    const std::size_t written = Send(out);
    if (owed && written >= ownedFrames)
        m_pendingStops.reset();
    if (written < out.frames.size())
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
        // A controller that only stalled reports the page again when it goes on: its stops are owed.
        PendingStops owed{station, {currentPage}, std::nullopt};
        for (int p : PagesFeeding(doc, currentPage))
            owed.pages.push_back(p);
        m_pendingStops = std::move(owed);
        SetRunning(false);
        if (m_stopsOwed)
            m_stopsOwed();
        m_link.log().Show(
            Message{FormatOnlineText(kMsgDebugStationOffline, station), kOnlineErrorCaption, MessageKind::Warning});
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
    Outgoing out;
    out.AddPageAndFeeders(m_link.Document(), false, from, t.stopPage, t.stopFeeders);
    const std::size_t stops = out.frames.size();
    out.AddPageAndFeeders(m_link.Document(), true, to, t.startPage, t.startFeeders);
    const std::size_t written = Send(out);
    if (written >= stops)
        MarkOutputsStale();
    return written == out.frames.size();
}

} // namespace dcs::diagram
