// How an input value packet longer than one datagram is cut into pieces and joined again: every
// piece but the last is exactly 1000 bytes, the last is shorter (1..999 bytes). A receiver joins
// at most 20000 bytes.
#pragma once

#include "platform/bytes/bytes.h"
#include "protocol/input_datagram.h"

#include <cstddef>
#include <vector>

namespace dcs::protocol {

inline constexpr std::size_t kInputPieceSize = 1000;

// The datagrams that carry `packet`, views into it. Throws std::invalid_argument for a packet
// that cannot travel: empty, longer than kInputPacketLimit, or a multiple of 1000 bytes long (its
// last piece would be empty, and a receiver takes no empty datagram as a piece).
std::vector<ByteView> cutInputPacket(ByteView packet);

// Joins received datagrams into packets.
class InputAssembler {
public:
    enum class Result {
        Open,     // a piece of exactly 1000 bytes: the packet goes on
        Complete, // packet() holds the packet until the next add()
        Ignored,  // an empty datagram or one above 1000 bytes: not a piece; nothing changes
        Dropped,  // the packet would pass 20000 bytes: it is dropped whole, its further pieces too
    };
    Result add(ByteView datagram);
    ByteView packet() const { return m_packet; }

private:
    Bytes m_buffer;
    Bytes m_packet;
    bool m_discarding = false;
};

} // namespace dcs::protocol
