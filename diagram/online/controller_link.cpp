// Sending command frames to a station's controller.
#include "diagram/online/controller_link.h"

#include "diagram/online/message_format.h"
#include "diagram/online/online_texts.h"
#include "protocol/command_frame.h"

namespace dcs::diagram {

ControllerLink::ControllerLink(CDovoDoc& doc, const CNodePropList& nodes, OnlineChangeLog& changeLog, Log& log,
                               ControllerLinkSettings settings, StatusRefresh refresh, std::function<void()> beep)
    : m_doc(doc), m_nodes(nodes), m_changeLog(changeLog), m_log(log), m_settings(std::move(settings)),
      m_refresh(std::move(refresh)), m_beep(std::move(beep))
{
}

// The beep is optional, and calling an empty std::function would throw.
void ControllerLink::Beep() const
{
    if (m_beep)
        m_beep();
}

void ControllerLink::Warn(const std::string& text) const
{
    Beep();
    m_log.Show(Message{text, "", MessageKind::Warning});
}

void ControllerLink::RefreshStatus()
{
    if (m_refresh)
        m_refresh(m_doc);
}

// The status is read again first, so the offline decision rests on the current table and not on
// the one left by an earlier action.
std::optional<PartnerAddress> ControllerLink::ComputeStationAddresses(int station)
{
    RefreshStatus();
    if (!StationOnline(m_doc, station)) {
        Beep();
        m_log.Show(Message{FormatOnlineText(kMsgStationOffline, station), kOnlineErrorCaption, MessageKind::Warning});
        return std::nullopt;
    }
    return ComputePartnerAddress(m_doc, station, m_nodes);
}

bool ControllerLink::SendFrame(const std::string& address, int station, ByteView frame,
                               std::optional<Millis> timeout) const
{
    // SendFrames takes a span of Bytes, so the view is copied into one that lives until the call
    // returns. A count of 1 means the single frame went out whole.
    const Bytes one(frame.begin(), frame.end());
    return SendFrames(address, station, std::span(&one, 1), timeout) == 1;
}

std::size_t ControllerLink::SendFrames(const std::string& address, int station, std::span<const Bytes> frames,
                                       std::optional<Millis> timeout) const
{
    // This connection is local, so it closes on return whether or not the frames were written.
    CommandConnection once(address, station);
    return SendFrames(once, frames, timeout);
}

bool CommandConnection::StillOpen()
{
    if (!m_stream)
        return false;
    // The controller never answers on its command port: anything but silence is its close.
    if (m_stream->receiveAvailable(1, Millis(0)).state != TcpStream::Received::State::Timeout)
        m_stream.reset();
    return m_stream.has_value();
}

// Reuses the held connection or makes one new attempt. Frames cut off by a failure are not sent
// again here; the caller learns from the count where to go on.
std::size_t ControllerLink::SendFrames(CommandConnection& c, std::span<const Bytes> frames,
                                       std::optional<Millis> timeout) const
{
    if (!c.StillOpen()) {
        const int station = c.Station();
        // Keeps the port within 16 bits before the cast to uint16_t: with base 6300 the highest
        // station is 59235.
        if (c.Address().empty() || station < 0 || station > 0xFFFF - protocol::kCommandPortBase)
            return 0;
        const auto ip = parseAddress(c.Address());
        if (!ip)
            return 0;
        try {
            c.m_stream = TcpStream::connect(Endpoint{*ip, protocol::commandPort(static_cast<std::uint16_t>(station))},
                                            timeout.value_or(m_settings.connectTimeout));
        } catch (const NetError&) {
            return 0;
        }
    }
    std::size_t written = 0;
    // Stops at the first failure without counting it: if the second of three frames fails, the
    // result is 1 and the third is never tried.
    while (written < frames.size() && WriteFrame(*c.m_stream, frames[written]))
        ++written;
    // The failed frame may have gone out in part, so anything sent after it on this stream would
    // be read out of step. Closing makes the next call connect anew.
    if (written < frames.size())
        c.Close();
    return written;
}

bool ControllerLink::WriteFrame(TcpStream& stream, ByteView frame) const { return stream.sendAll(frame); }

bool ControllerLink::SendToHost(int station, ByteView frame, std::optional<Millis> timeout) const
{
    return SendFrame(m_settings.hostAddress, station, frame, timeout);
}

std::size_t ControllerLink::SendFramesToHost(int station, std::span<const Bytes> frames,
                                             std::optional<Millis> timeout) const
{
    return SendFrames(m_settings.hostAddress, station, frames, timeout);
}

// An early return happens only for an offline station. A missing host address or a failed main
// copy is warned about, and the flow goes on to the partner.
SendOutcome ControllerLink::SendToStation(int station, ByteView frame, const std::string& logText)
{
    SendOutcome out;
    const auto addresses = ComputeStationAddresses(station);
    if (!addresses) {
        out.offline = true;
        return out;
    }
    if (m_settings.hostAddress.empty()) {
        Warn(kMsgNoHostAddress);
    } else if (!SendToHost(station, frame)) {
        Warn(kMsgMainUnreachable);
    } else {
        // Logged only once the whole frame is written; a log line that cannot be written is told
        // by the log, and the partner still gets its copy.
        out.mainSent = true;
        out.logged = m_changeLog.Append(logText);
    }
    // A problem text is told and no copy is sent. When problem and address are both empty there is
    // no partner to serve, so partnerSent stays false without a warning.
    if (!addresses->problem.empty()) {
        Warn(addresses->problem);
    } else if (!addresses->address.empty()) {
        out.partnerSent = SendFrame(addresses->address, station, frame);
        if (!out.partnerSent)
            Warn(kMsgPartnerUnreachable);
    }
    return out;
}

} // namespace dcs::diagram
