// Online debugging of the open station: switching it on and off ("调试运行(&D)"), the monitor
// socket on UDP 2667, the once-a-second tick that the view's timer calls, and the following of
// the page shown. While debugging is on the controller reports the page shown and the pages that
// feed it ("STR"); the tick writes the received outputs into the blocks. Three ticks that find the
// station offline end debugging with "第%d号站离线！".
#pragma once

#include "diagram/online/controller_link.h"
#include "diagram/online/monitor_buffer.h"

#include <optional>
#include <string>
#include <vector>

namespace dcs::diagram {

// Who follows the page shown; each shows its own text when a connection fails.
enum class PageFollowCaller { Statistics, PageSwitch, JumpToReference, FindBlock };

class DebugSession {
public:
    // `debugRunning` is the program's debugging flag (on while it is 1); `acceptedSender` the one
    // sender address whose monitoring datagrams are taken.
    DebugSession(ControllerLink& link, int& debugRunning, std::string acceptedSender);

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
    // offline station or a failed connection ("No Server found(OnDebug)") leaves the state as it was.
    enum class Toggled { Unchanged, On, Off };
    Toggled Toggle(int currentPage);

    // The tick (timer 1, every 1000 ms while debugging). Without a buffered datagram it only looks
    // at the station's state (a stopped controller sends none).
    struct TickResult {
        bool ran = false;          // datagrams were buffered, or debugging ended
        bool wentOffline = false;  // third offline tick: debugging is off, the timer stops, repaint with erasing
        int recordsApplied = 0;
        std::vector<CQvObj*> fedConnectors; // page input connectors of the page shown that took a value
    };
    TickResult Tick(int currentPage);

    // The page shown changed from `from` to `to` while debugging: "STP" for `from` and the pages
    // feeding it, then "STR" for `to` and the pages feeding it. False when the station is offline or
    // a connection fails (the caller's text shown; the find window's go-to-block shows "No Server
    // found" for every failure); true also when there was nothing to do.
    bool FollowPage(int from, int to, PageFollowCaller caller);

    int OfflineCount() const { return m_offlineCount; }
    const MonitorBuffer& Buffer() const { return m_buffer; }

private:
    // The frame for the page, then for every page feeding it; false after `message` on a failure.
    bool SendForPageAndFeeders(bool start, int page, const char* pageMessage, const char* feedersMessage);
    void SetRunning(bool on);

    ControllerLink& m_link;
    int& m_running;
    std::string m_acceptedSender;
    std::optional<UdpSocket> m_socket;
    MonitorBuffer m_buffer;
    int m_offlineCount = 0;
};

} // namespace dcs::diagram
