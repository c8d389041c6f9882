// Online debugging of the open station: switching it on and off ("调试运行(&D)"), the monitor
// socket on UDP 2667, the once-a-second tick that the view's timer calls, and the following of
// the page shown. While debugging is on the controller reports the page shown and the pages that
// feed it ("STR"); the tick writes the received outputs into the blocks. Three ticks that find the
// station offline end debugging with "第%d号站离线！". A station that is online but has sent nothing
// for a few seconds (its controller was started again and knows no page to report, or the ask was
// lost) is asked again, at every such silence, and the outputs shown meanwhile are marked not
// current until fresh values come. The frames of one command ("STP" and "STR" for the page and the
// pages feeding it) go on one connection, so that the controller takes them in the order sent.
// A page left reported by a command that did not go through (the station went offline, the
// connection broke between frames) is owed its "STP", kept for each station until it is sent.
#pragma once

#include "diagram/online/controller_link.h"
#include "diagram/online/monitor_buffer.h"
#include "platform/clock/clock.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace dcs::diagram {

// Who follows the page shown; each shows its own text when a connection fails.
enum class PageFollowCaller { Statistics, PageSwitch, JumpToReference, FindBlock };

// How long the monitoring may stay silent before the station is asked again.
inline constexpr std::chrono::seconds kMonitorSilence{3};

class DebugSession {
public:
    using SteadyNow = std::function<SteadyTime()>;

    // `debugRunning` is the program's debugging flag (on while it is 1); `acceptedSender` the one
    // sender address whose monitoring datagrams are taken; `now` the steady clock that measures the
    // silence (the system's when empty).
    DebugSession(ControllerLink& link, int& debugRunning, std::string acceptedSender, SteadyNow now = {});

    bool Running() const { return m_running != 0; }
    // The sender address as the program now knows it (read after its windows are made).
    void SetAcceptedSender(std::string sender) { m_acceptedSender = std::move(sender); }

    // The monitor socket, bound to `port` on every interface, shared with the other programs of this
    // host that receive the controllers' monitor datagrams; false after "Fail to Create Dovo Socket".
    // Its descriptor is for the window's read notification (-1 while not open).
    bool OpenMonitorSocket(std::uint16_t port = protocol::kBlockMonitorPort);
    int MonitorSocketDescriptor() const;
    // The port the socket is bound to (0 while not open).
    std::uint16_t MonitorPort() const;
    void CloseMonitorSocket();

    // A read notification: every datagram waiting on the socket is taken or dropped. Returns the
    // number taken.
    int ReceivePending();
    // One received datagram and its sender.
    MonitorVerdict TakeDatagram(ByteView datagram, const Endpoint& sender);

    // "调试运行(&D)" on the page shown: "STR" (switching on) or "STP" (switching off) for the page and
    // every page feeding it, then the flag inverted (also the station's entry of the document). An
    // offline station or a failed connection ("No Server found(OnDebug)") leaves the state as it was;
    // the pages that a switch-on cut between its frames left reported are owed their "STP". Switched
    // on, every block's outputs are not current until the controller reports them. The stops still
    // owed to the station (see SendPendingStops) go first on the same connection.
    enum class Toggled { Unchanged, On, Off };
    Toggled Toggle(int currentPage);

    // The station switch while debugging is on: the page shown and the pages feeding it are told
    // "STP" (with the stops owed to the station in front), and the datagrams buffered are dropped.
    // False after the offline message or "No Server found(OnNewDocument)": the switch ends and
    // debugging goes on (a page the frames written stopped is asked for again after a silence).
    bool StopForSwitch(int currentPage);
    // The station shown after a switch has debugging on (or is shown again after a switch that
    // ended): its buffered datagrams are dropped and every block's outputs are not current, then
    // the stops owed to it and "STR" for the page and the pages feeding it go on one connection.
    // False after the offline message or "No Server found(OnNewDocument)"; debugging stays on, and
    // the station is asked again after a silence as at every tick.
    bool StartAfterSwitch(int currentPage);
    // The program ends: debugging on the page shown ends with its stops owed, and every station
    // owed stops that is online is sent them, quietly, once (each connection waited for the link's
    // askAgainTimeout).
    void SendStopsBeforeEnd(int currentPage);
    // The monitoring datagrams buffered are dropped.
    void ClearBuffer() { m_buffer.Clear(); }

    // The tick (timer 1, every 1000 ms while debugging). Without a buffered datagram it looks at the
    // station's state (a stopped controller sends none) and at the silence: after `kMonitorSilence`
    // without a datagram every block's outputs are marked not current and, while the station is
    // online, the page and the pages feeding it are asked again, and again after every further
    // silence, whether or not an ask before was taken. Each ask sends "STP" for the page and the
    // pages feeding it, then "STR" for them, all on one connection: the controller's watch count of
    // a page ("STR" raises it, "STP" lowers it down to 0) ends where it was on a controller still
    // reporting, and at one on a controller started again, so that the one "STP" of switching off
    // leaves it at 0. The connection is waited for the link's askAgainTimeout only; a failure ends
    // the ask without a message. Debugging ended by the station found offline leaves the "STP"
    // frames of the page and the pages feeding it owed (see SendPendingStops). While debugging is
    // off the tick does nothing (the offline count counts debugging ticks only).
    struct TickResult {
        bool ran = false;          // datagrams were buffered, or debugging ended
        bool wentOffline = false;  // third offline tick: debugging is off, the timer stops, repaint with erasing
        bool markedStale = false;  // outputs shown as current became not current: the page is repainted
        bool askedAgain = false;   // the page was asked for again ("STP", then "STR")
        int recordsApplied = 0;
        std::vector<CQvObj*> fedConnectors; // page input connectors of the page shown that took a value
    };
    TickResult Tick(int currentPage);

    // The page shown changed from `from` to `to` while debugging: "STP" for `from` and the pages
    // feeding it, then "STR" for `to` and the pages feeding it, on one connection; every block's
    // outputs are not current until reported again. False when the station is offline or the
    // connection fails (the caller's text for the first frame not sent shown; the find window's
    // go-to-block shows "No Server found" for every failure); true
    // also when there was nothing to do. The pages of `from` that a cut left reported and `to` does
    // not need are owed their "STP".
    bool FollowPage(int from, int to, PageFollowCaller caller);

    // Stops owed to a station (debugging ended with the station found offline, whose controller may
    // only have stalled and would report the page for as long as it runs, or a command cut between
    // its frames): kept for each station until sent. Sent quietly, each station's on one connection
    // (waited for the link's askAgainTimeout), once the station is online again, tried again after
    // each `kMonitorSilence`, and in front of the frames of the station's next debugging command.
    // True when nothing is owed any more (also when nothing was).
    bool SendPendingStops();
    bool StopsPending() const { return !m_pendingStops.empty(); }
    // Called as stops become owed, before "第%d号站离线！" is shown: the box waits for the user while
    // the program goes on, and the stops are to be sent meanwhile.
    void OnStopsOwed(std::function<void()> handler) { m_stopsOwed = std::move(handler); }

    int OfflineCount() const { return m_offlineCount; }
    // The asks again whose frames were all written.
    int AsksSent() const { return m_asksSent; }
    const MonitorBuffer& Buffer() const { return m_buffer; }

private:
    // The frames of one command in the order the controller must take them, each with its page and
    // the text shown when it is not sent (none for a null text).
    struct Outgoing {
        enum class Kind { OwedStop, Stop, Start };
        std::vector<Bytes> frames;
        std::vector<const char*> messages;
        std::vector<int> pages;
        std::vector<Kind> kinds;
        void Add(int station, Kind kind, int page, const char* message);
        // The frame for the page, then for every page feeding it.
        void AddPageAndFeeders(const CDovoDoc& doc, Kind kind, int page, const char* pageMessage,
                               const char* feedersMessage);
        // The pages whose count the frames written left higher than the command means to leave it
        // (all of it applied, or none): one entry for each "STP" that puts it right. Owed stops
        // in front are not counted.
        std::vector<int> ExcessStarts(std::size_t written, bool applied) const;
    };
    // The stops owed to the station in front of a command's frames: their number.
    std::size_t AddOwedStops(Outgoing& out, int station, const char* message) const;
    // The first `written` stops owed to the station were sent.
    void StopsSent(int station, std::size_t written);
    // Stops become owed to the station.
    void Owe(int station, const std::vector<int>& pages);
    // The page and the pages feeding it.
    std::vector<int> PageAndFeeders(int page) const;
    // The frames on one connection to the controller host, waited for `timeout` (the link's
    // connectTimeout when none): the number written whole. The text of the first frame not written
    // is shown.
    std::size_t Send(const Outgoing& out, std::optional<Millis> timeout = std::nullopt);
    // One command of the station shown on one connection: the stops owed to it, then `kind` for
    // the page and the pages feeding it (into `out`), each frame not written told with `message`.
    // The number of frames written.
    std::size_t SendCommand(Outgoing& out, Outgoing::Kind kind, int page, const char* message);
    // The stops owed to each station but `except`, each once it is online (`now`: also those tried
    // in the last `kMonitorSilence`).
    void SendOwed(std::optional<int> except, bool now);
    // Asks the station again for the page and the pages feeding it: "STP", then "STR".
    bool AskAgain(int page);
    void SetRunning(bool on);
    // Every block's outputs shown are not current until the controller reports them again; true
    // when a block's outputs were current until now.
    bool MarkOutputsStale();

    ControllerLink& m_link;
    int& m_running;
    std::string m_acceptedSender;
    std::optional<UdpSocket> m_socket;
    MonitorBuffer m_buffer;
    int m_offlineCount = 0;
    SteadyNow m_now;
    // The last datagram's tick, or the last ask: where the silence is counted from.
    SteadyTime m_lastHeard{};
    int m_asksSent = 0;
    struct PendingStops {
        std::vector<int> pages;
        std::optional<SteadyTime> tried; // the last attempt that failed
    };
    std::map<int, PendingStops> m_pendingStops; // by station
    std::function<void()> m_stopsOwed;
};

} // namespace dcs::diagram
