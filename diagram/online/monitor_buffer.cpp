// Taking block monitoring datagrams into the buffer.
#include "diagram/online/monitor_buffer.h"

namespace dcs::diagram {

// Runs the cheap checks on sender, debugging flag and station around the decoding, and appends a
// packet only when all of them pass. Take grows m_packets and m_bytes together, and TakeAll and
// Clear reset them together, so the byte count always matches the packets held. A refused datagram
// changes neither.
MonitorVerdict MonitorBuffer::Take(ByteView datagram, const std::string& senderAddress,
                                   const std::string& acceptedSender, bool debugOn, int station)
{
    if (senderAddress != acceptedSender)
        return MonitorVerdict::WrongSender;
    if (!debugOn)
        return MonitorVerdict::DebugOff;
    auto packet = protocol::decodeBlockMonitorPacket(datagram);
    if (!packet)
        return MonitorVerdict::Malformed;
    if (packet->station != station)
        return MonitorVerdict::WrongStation;
    // The record count and the records, as the receive buffer would hold them.
    const std::size_t size = datagram.size() - protocol::kRecordPacketHeaderSize - protocol::kRecordPacketTrailerSize + 2;
    // m_bytes never exceeds kCapacity, so this subtraction cannot wrap. With 199990 bytes held, a
    // size of 10 still fits and 11 is refused.
    if (size > kCapacity - m_bytes)
        return MonitorVerdict::BufferFull;
    m_bytes += size;
    m_packets.push_back(std::move(*packet));
    return MonitorVerdict::Taken;
}

std::vector<protocol::BlockMonitorPacket> MonitorBuffer::TakeAll()
{
    std::vector<protocol::BlockMonitorPacket> out;
    out.swap(m_packets);
    m_bytes = 0;
    return out;
}

void MonitorBuffer::Clear()
{
    m_packets.clear();
    m_bytes = 0;
}

} // namespace dcs::diagram
