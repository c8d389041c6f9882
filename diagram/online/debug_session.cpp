// Switching online debugging, receiving and decoding the monitoring datagrams, following pages.
#include "diagram/online/debug_session.h"

#include "diagram/online/command_frames.h"
#include "diagram/online/message_format.h"
#include "diagram/online/monitor_decoding.h"
#include "diagram/online/online_texts.h"
#include "diagram/online/page_feeders.h"

#include <algorithm>

namespace dcs::diagram {

namespace {

// The most a datagram is read with; larger ones fail the length check.
constexpr std::size_t kReceiveSize = 1024;
// Offline ticks in a row before debugging ends. One online tick starts the count again, so two
// offline, one online and two offline ticks do not end it.
constexpr int kOfflineTicks = 3;

// One warning text for each part of a page change. Which one is shown depends on the part that
// holds the first unwritten frame.
struct FollowTexts {
    const char* stopPage;
    const char* stopFeeders;
    const char* startPage;
    const char* startFeeders;
};

constexpr const char* kNoServerJump = "No Server found(OnJumptoreference)";

// The switch has no default; JumpToReference leaves it for the return at the end. PageSwitch is
// the one caller whose texts differ, in the start of the feeders.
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

// A failed bind also drops a socket opened before, so afterwards the descriptor reads -1, the port
// 0, and ReceivePending takes nothing.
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

// Each datagram is judged by the running state and the document's station at the moment it
// arrives; accepted ones wait in the buffer for the next Tick.
MonitorVerdict DebugSession::TakeDatagram(ByteView datagram, const Endpoint& sender)
{
    return m_buffer.Take(datagram, sender.addressText(), m_acceptedSender, Running(), m_link.Document().m_station);
}

int DebugSession::ReceivePending()
{
    if (!m_socket)
        return 0;
    int taken = 0;
    // Drains the socket without waiting. Reading up to 1025 bytes lets an oversized datagram show
    // as longer than 1024, where a 1024-byte read would cut it to a length that looks allowed.
    while (auto d = m_socket->receive(kReceiveSize + 1, Millis(0)))
        if (TakeDatagram(d->data, d->sender) == MonitorVerdict::Taken)
            ++taken;
    return taken;
}

void DebugSession::SetRunning(bool on)
{
    m_running = on ? 1 : 0;
    CDovoDoc& doc = m_link.Document();
    // Stations count from 1 and the table from 0. For a station outside the table only the shared
    // running flag changes.
    if (doc.m_station >= 1 && doc.m_station <= static_cast<int>(doc.m_debugOn.size()))
        doc.m_debugOn[static_cast<std::size_t>(doc.m_station - 1)] = m_running;
}

// Tells whether any block was newly marked, so a repeated call with nothing fresh in between
// returns false.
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

// The four lists run in parallel: index i means the same frame in each, which Send and
// ExcessStarts rely on. They must grow together.
void DebugSession::Outgoing::Add(int station, Kind kind, int page, const char* message)
{
    frames.push_back(kind == Kind::Start ? StartMonitoringFrame(station, page) : StopMonitoringFrame(station, page));
    messages.push_back(message);
    pages.push_back(page);
    kinds.push_back(kind);
}

void DebugSession::Outgoing::AddPageAndFeeders(const CDovoDoc& doc, Kind kind, int page, const char* pageMessage,
                                               const char* feedersMessage)
{
    Add(doc.m_station, kind, page, pageMessage);
    for (int p : PagesFeeding(doc, page))
        Add(doc.m_station, kind, p, feedersMessage);
}

// Counts per page how far the written frames left the controller above what is meant: all changes
// when `applied`, none otherwise. Switching on with starts for pages 3 and 4, cut after one frame
// and not applied, gives 1 and 0, so page 3 is owed a stop.
std::vector<int> DebugSession::Outgoing::ExcessStarts(std::size_t written, bool applied) const
{
    std::vector<std::pair<int, int>> excess; // page, count raised beyond what is meant
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // Owed stops stay listed in m_pendingStops until StopsSent removes them; counting them
        // here would list them twice.
        if (kinds[i] == Kind::OwedStop)
            continue;
        const int step = kinds[i] == Kind::Start ? 1 : -1;
        auto it = std::find_if(excess.begin(), excess.end(), [&](const auto& e) { return e.first == pages[i]; });
        if (it == excess.end())
            it = excess.emplace(excess.end(), pages[i], 0);
        it->second += (i < written ? step : 0) - (applied ? step : 0);
    }
    std::vector<int> owed;
    // A negative count means a page is reported less than meant and needs no stop. A count of 2
    // lists the page twice, for two stops.
    for (const auto& [page, count] : excess)
        owed.insert(owed.end(), static_cast<std::size_t>(std::max(count, 0)), page);
    return owed;
}

std::vector<int> DebugSession::PageAndFeeders(int page) const
{
    std::vector<int> pages{page};
    for (int p : PagesFeeding(m_link.Document(), page))
        pages.push_back(p);
    return pages;
}

// Leaves the owed list itself alone. The returned number tells the caller how many frames belong
// to it, so that StopsSent can strike off just the written ones.
std::size_t DebugSession::AddOwedStops(Outgoing& out, int station, const char* message) const
{
    const auto it = m_pendingStops.find(station);
    if (it == m_pendingStops.end())
        return 0;
    for (int p : it->second.pages)
        out.Add(station, Outgoing::Kind::OwedStop, p, message);
    return it->second.pages.size();
}

void DebugSession::StopsSent(int station, std::size_t written)
{
    const auto it = m_pendingStops.find(station);
    if (it == m_pendingStops.end())
        return;
    auto& pages = it->second.pages;
    // Removes from the front, which is right only because the stops are sent in the order of the
    // list. The limit covers a count larger than the list.
    pages.erase(pages.begin(), pages.begin() + static_cast<std::ptrdiff_t>(std::min(written, pages.size())));
    if (pages.empty())
        m_pendingStops.erase(it);
}

// Repeated pages are kept, as each entry stands for one stop. The callback runs after the list is
// updated, and an empty list neither adds an entry nor calls it.
void DebugSession::Owe(int station, const std::vector<int>& pages)
{
    if (pages.empty())
        return;
    auto& owed = m_pendingStops[station].pages;
    owed.insert(owed.end(), pages.begin(), pages.end());
    if (m_stopsOwed)
        m_stopsOwed();
}

std::size_t DebugSession::Send(const Outgoing& out, std::optional<Millis> timeout)
{
    const std::size_t written = m_link.SendFramesToHost(m_link.Document().m_station, out.frames, timeout);
    // `written` is also the index of the first frame that failed, so its own text is shown. A null
    // text keeps the failure quiet, as AskAgain wants.
    if (written < out.frames.size() && out.messages[written])
        m_link.log().Show(Message{out.messages[written], "", MessageKind::Warning});
    // A complete send with a start in it begins a new silence, giving the controller time to
    // report before Tick asks again. Stops alone leave the time as it was.
    if (written == out.frames.size() &&
        std::find(out.kinds.begin(), out.kinds.end(), Outgoing::Kind::Start) != out.kinds.end())
        m_lastHeard = m_now();
    return written;
}

// Owed stops go ahead of the new frames on the same connection, so an old stop cannot cancel a
// start sent now. With two owed and five written, two are struck off; with one written, one.
std::size_t DebugSession::SendCommand(Outgoing& out, Outgoing::Kind kind, int page, const char* message)
{
    const int station = m_link.Document().m_station;
    const std::size_t owed = AddOwedStops(out, station, message);
    out.AddPageAndFeeders(m_link.Document(), kind, page, message, message);
    const std::size_t written = Send(out);
    StopsSent(station, std::min(written, owed));
    return written;
}

// Pairs each start with an earlier stop for the same page, so a controller that still reports the
// pages does not end up with a second start for them.
bool DebugSession::AskAgain(int page)
{
    Outgoing out;
    out.AddPageAndFeeders(m_link.Document(), Outgoing::Kind::Stop, page, nullptr, nullptr);
    out.AddPageAndFeeders(m_link.Document(), Outgoing::Kind::Start, page, nullptr, nullptr);
    const bool asked = Send(out, m_link.Settings().askAgainTimeout) == out.frames.size();
    // A controller not yet listening is asked after the next silence.
    m_lastHeard = m_now();
    if (asked)
        ++m_asksSent;
    return asked;
}

// Sends the stops owed to stations other than `except`; an empty `except` matches no station.
// `now` ignores the pause after a failed try.
void DebugSession::SendOwed(std::optional<int> except, bool now)
{
    bool refreshed = false;
    for (auto it = m_pendingStops.begin(); it != m_pendingStops.end();) {
        const int station = it->first;
        PendingStops& owed = it->second;
        ++it; // the entry may be erased below
        if (station == except || (!now && owed.tried && m_now() - *owed.tried < kMonitorSilence))
            continue;
        // The status table is read at most once per call, and only if some station is actually
        // due.
        if (!refreshed) {
            m_link.RefreshStatus();
            refreshed = true;
        }
        // An offline station keeps its stops and gets no try time, so the next call looks at it
        // again without a pause.
        if (!StationOnline(m_link.Document(), station))
            continue;
        std::vector<Bytes> frames;
        for (int p : owed.pages)
            frames.push_back(StopMonitoringFrame(station, p));
        const std::size_t written = m_link.SendFramesToHost(station, frames, m_link.Settings().askAgainTimeout);
        // Set before StopsSent, which may erase the entry that `owed` refers to.
        if (written < frames.size())
            owed.tried = m_now();
        StopsSent(station, written);
    }
}

bool DebugSession::SendPendingStops()
{
    SendOwed(std::nullopt, false);
    return m_pendingStops.empty();
}

// The running state changes only after every frame is written. An offline station or a cut send
// leaves it as it was.
DebugSession::Toggled DebugSession::Toggle(int currentPage)
{
    const int station = m_link.Document().m_station;
    if (!m_link.ComputeStationAddresses(station))
        return Toggled::Unchanged;
    const bool turningOn = !Running();
    SendOwed(station, false); // other stations'
    Outgoing out;
    const std::size_t written =
        SendCommand(out, turningOn ? Outgoing::Kind::Start : Outgoing::Kind::Stop, currentPage, kMsgNoServerOnDebug);
    // A cut switch-off owes nothing, since the stops already written only lower the counts.
    if (written < out.frames.size()) {
        // The state stays as it was: pages a switch-on cut left reported are owed their stops.
        Owe(station, out.ExcessStarts(written, false));
        return Toggled::Unchanged;
    }
    SetRunning(turningOn);
    // Datagrams and offline ticks from before the switch-on must not count for the new run, and
    // block outputs are stale until the first packets are applied.
    if (turningOn) {
        m_offlineCount = 0;
        m_buffer.Clear();
        MarkOutputsStale();
    }
    return turningOn ? Toggled::On : Toggled::Off;
}

// Leaves the running flag alone. On false the buffer and offline count are untouched too, so the
// caller can stay with the present document.
bool DebugSession::StopForSwitch(int currentPage)
{
    if (!m_link.ComputeStationAddresses(m_link.Document().m_station))
        return false;
    Outgoing out;
    const std::size_t written = SendCommand(out, Outgoing::Kind::Stop, currentPage, kMsgNoServerOnNewDocument);
    if (written < out.frames.size())
        return false;
    m_buffer.Clear();
    m_offlineCount = 0;
    return true;
}

// Works on the document's station at the time of the call, so the new document must already be in
// place. If the start fails while debugging runs, Tick asks again after the silence.
bool DebugSession::StartAfterSwitch(int currentPage)
{
    m_buffer.Clear();
    m_offlineCount = 0;
    MarkOutputsStale();
    // The silence counts from the switch, also when the station cannot be asked now.
    m_lastHeard = m_now();
    if (!m_link.ComputeStationAddresses(m_link.Document().m_station))
        return false;
    Outgoing out;
    const std::size_t written = SendCommand(out, Outgoing::Kind::Start, currentPage, kMsgNoServerOnNewDocument);
    return written == out.frames.size();
}

// The shown page's stops are first put among the owed ones, then everything owed is sent in one
// pass without the retry pause. What cannot be sent stays owed.
void DebugSession::SendStopsBeforeEnd(int currentPage)
{
    if (Running()) {
        Owe(m_link.Document().m_station, PageAndFeeders(currentPage));
        SetRunning(false);
    }
    SendOwed(std::nullopt, true);
}

// Checks the station first, then either handles a silence or applies the buffered packets. `ran`
// stays false for a tick that had no packets and did not end debugging.
DebugSession::TickResult DebugSession::Tick(int currentPage)
{
    TickResult r;
    if (!Running())
        return r;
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
        SetRunning(false);
        // A controller that only stalled reports the page again when it goes on: its stops are owed.
        Owe(station, PageAndFeeders(currentPage));
        m_link.log().Show(
            Message{FormatOnlineText(kMsgDebugStationOffline, station), kOnlineErrorCaption, MessageKind::Warning});
        r.ran = true;
        r.wentOffline = true;
        return r;
    }
    if (!buffered) {
        // A controller started again knows no page to report: it stays silent until asked.
        if (m_now() - m_lastHeard >= kMonitorSilence) {
            // Values are marked stale while the station is offline too, but it is asked only when
            // online.
            r.markedStale = MarkOutputsStale();
            if (online)
                r.askedAgain = AskAgain(currentPage);
        }
        return r;
    }
    m_lastHeard = m_now();
    r.ran = true;
    const auto packets = m_buffer.TakeAll();
    // The packets go into the document before FeedPageInputs works on it, so the page's inputs
    // follow this tick's values and not the previous ones.
    r.recordsApplied = ApplyMonitorPackets(doc, packets);
    r.fedConnectors = FeedPageInputs(doc, currentPage);
    return r;
}

// With debugging off or the page unchanged there is nothing to send, which counts as success.
// False means the station was offline or the frames were cut.
bool DebugSession::FollowPage(int from, int to, PageFollowCaller caller)
{
    if (!Running() || from == to)
        return true;
    if (!m_link.ComputeStationAddresses(m_link.Document().m_station))
        return false;
    const FollowTexts t = followTexts(caller);
    Outgoing out;
    out.AddPageAndFeeders(m_link.Document(), Outgoing::Kind::Stop, from, t.stopPage, t.stopFeeders);
    const std::size_t stops = out.frames.size();
    out.AddPageAndFeeders(m_link.Document(), Outgoing::Kind::Start, to, t.startPage, t.startFeeders);
    const std::size_t written = Send(out);
    // Once all stops are out, the old pages' values are no longer kept up, so the outputs are
    // marked even if the starts then fail.
    if (written >= stops)
        MarkOutputsStale();
    // Going from page 1 to 2 without feeders, a cut before the first frame leaves page 1 at 1 and
    // page 2 at -1, so only page 1 is owed a stop. A feeder of both pages whose stop and start
    // were both unsent comes to 0.
    if (written < out.frames.size()) {
        // The page shown is `to`: what it misses is asked for after a silence; what is left of
        // `from` is owed.
        Owe(m_link.Document().m_station, out.ExcessStarts(written, true));
        return false;
    }
    return true;
}

} // namespace dcs::diagram
