// The block monitoring datagrams received between two debug ticks. A datagram is taken only from
// the controller host's sender address, while debugging is on, whole and well formed (magic, length
// field equal to the received size, value counts, trailer) and for the document's station; the
// buffer holds at most 200000 record bytes until the next tick takes them.
#pragma once

#include "platform/bytes/bytes.h"
#include "protocol/block_monitor_datagram.h"

#include <string>
#include <vector>

namespace dcs::diagram {

enum class MonitorVerdict {
    Taken,
    WrongSender,  // not the accepted sender address
    DebugOff,     // debugging is off
    Malformed,    // wrong magic, length field or trailer, more than 100 values, counts past the end
    WrongStation, // another station's datagram
    BufferFull,   // would take the buffer past its bound: dropped, the buffered ones kept
};

class MonitorBuffer {
public:
    // The bytes of record counts and records buffered at most (as the receive buffer holds them).
    static constexpr std::size_t kCapacity = 200000;

    MonitorVerdict Take(ByteView datagram, const std::string& senderAddress, const std::string& acceptedSender,
                        bool debugOn, int station);

    bool Empty() const { return m_packets.empty(); }
    std::size_t Count() const { return m_packets.size(); }
    std::size_t Bytes() const { return m_bytes; }
    // The buffered datagrams in arrival order; the buffer is empty afterwards.
    std::vector<protocol::BlockMonitorPacket> TakeAll();
    void Clear();

private:
    std::vector<protocol::BlockMonitorPacket> m_packets;
    std::size_t m_bytes = 0;
};

} // namespace dcs::diagram
