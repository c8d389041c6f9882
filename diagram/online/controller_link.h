// The controller link: every online action reaches the controller process of the station as one
// command frame on a TCP connection of its own (port 6300 + station), opened, written and closed
// within the action; the frames of one action that must be taken in order (debugging's "STP" and
// "STR", an operator command and its release) share one connection, as the controller serves each
// connection on a thread of its own and queues only one connection's frames in the order sent.
// An action whose frames go out at different times (a press, and its release when the mouse is
// let go) keeps its connection open in between.
// The main copy goes to the controller host; a copy for the partner unit goes
// to the partner's address when it has one. Messages go through the log; beeps through the
// program's beep.
#pragma once

#include "diagram/online/change_log.h"
#include "diagram/online/station_addresses.h"
#include "platform/bytes/bytes.h"
#include "platform/log/log.h"
#include "platform/net/net.h"

#include <functional>
#include <optional>
#include <span>
#include <string>

namespace dcs::diagram {

struct ControllerLinkSettings {
    std::string hostAddress;       // the controller host ("IP Address:" of "Zalto.txt")
    Millis connectTimeout{3000};   // for each connection attempt
    // For each connection of the debugging tick's quiet ask-again, which the window waits for
    // while it serves nothing else: a controller that answers connects at once, one that does
    // not is asked again after the next silence.
    Millis askAgainTimeout{500};
};

// What one send to a station did.
struct SendOutcome {
    bool offline = false;     // the station is offline: nothing was sent or logged
    bool mainSent = false;    // the controller host took the frame
    bool logged = false;      // the log line was written (only after the main copy was sent)
    bool partnerSent = false; // the partner unit took the copy
};

// A connection to a controller's command port that an action keeps for the frames that follow its
// first ones. Closed when it goes.
class CommandConnection {
public:
    CommandConnection(std::string address, int station) : m_address(std::move(address)), m_station(station) {}
    const std::string& Address() const { return m_address; }
    int Station() const { return m_station; }
    // Whether it stands: made, and neither closed by the controller nor failed since.
    bool StillOpen();
    void Close() { m_stream.reset(); }

private:
    friend class ControllerLink;
    std::string m_address;
    int m_station;
    std::optional<TcpStream> m_stream;
};

class ControllerLink {
public:
    // Reads the station status memory into the document's status table.
    using StatusRefresh = std::function<void(CDovoDoc&)>;

    ControllerLink(CDovoDoc& doc, const CNodePropList& nodes, OnlineChangeLog& changeLog, Log& log,
                   ControllerLinkSettings settings, StatusRefresh refresh, std::function<void()> beep = {});
    virtual ~ControllerLink() = default;

    // The station status refreshed, then the partner's address of an online station (empty when no
    // partner network is usable). An offline station gives nothing after a beep and "第 %d 站离线，
    // 不能在线修改！" (caption "错误").
    std::optional<PartnerAddress> ComputeStationAddresses(int station);
    // The document's station status table read again from the status memory.
    void RefreshStatus();

    // The whole send flow: main copy to the controller host, then `logText` into the online-change
    // log, then the partner copy. A failed main copy or a failed log line is told and the partner
    // still gets its copy; an offline station gets nothing.
    SendOutcome SendToStation(int station, ByteView frame, const std::string& logText);

    // One frame to the controller host alone, without log line: false when there is no host
    // address or the connection or the write fails (nothing told). The connection is waited for
    // `timeout` (the settings' connectTimeout when none).
    bool SendToHost(int station, ByteView frame, std::optional<Millis> timeout = std::nullopt) const;

    // One frame on a connection of its own to port 6300 + station of `address`: false when the
    // address is not known, the connection fails or the frame is not written whole.
    bool SendFrame(const std::string& address, int station, ByteView frame,
                   std::optional<Millis> timeout = std::nullopt) const;
    // Frames that must be taken in the order given, one after the other on one connection: the
    // number written whole before the first that was not (0 when the address is not known or the
    // connection fails).
    std::size_t SendFrames(const std::string& address, int station, std::span<const Bytes> frames,
                           std::optional<Millis> timeout = std::nullopt) const;
    std::size_t SendFramesToHost(int station, std::span<const Bytes> frames,
                                 std::optional<Millis> timeout = std::nullopt) const;
    // Frames in the order given on `connection`, which stays open for the frames that follow: on
    // the connection it holds while that stands, else on a new one (the controller closes one left
    // idle). The number written whole before the first that was not; a connection that failed is
    // closed.
    std::size_t SendFrames(CommandConnection& connection, std::span<const Bytes> frames,
                           std::optional<Millis> timeout = std::nullopt) const;

    CDovoDoc& Document() const { return m_doc; }
    Log& log() const { return m_log; }
    const ControllerLinkSettings& Settings() const { return m_settings; }
    // The controller host as the program now knows it (it reads "Zalto.txt" after its windows are made).
    void SetHostAddress(std::string address) { m_settings.hostAddress = std::move(address); }
    void Beep() const;

protected:
    // Writes the frame on the connection; false when it is not written whole. (A test's link
    // makes it fail on a connection that stands.)
    virtual bool WriteFrame(TcpStream& stream, ByteView frame) const;

private:
    void Warn(const std::string& text) const;

    CDovoDoc& m_doc;
    const CNodePropList& m_nodes;
    OnlineChangeLog& m_changeLog;
    Log& m_log;
    ControllerLinkSettings m_settings;
    StatusRefresh m_refresh;
    std::function<void()> m_beep;
};

} // namespace dcs::diagram
