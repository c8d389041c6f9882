// Cutting an input value packet into 1000-byte pieces and joining the pieces again.
#include "protocol/input_pieces.h"

#include <algorithm>
#include <stdexcept>

namespace dcs::protocol {

std::vector<ByteView> cutInputPacket(ByteView packet)
{
    // Only a short piece ends a packet. A packet of 2000 bytes would end with a full piece and
    // leave the receiver waiting, while 2500 travels as 1000, 1000, 500.
    if (packet.empty() || packet.size() > kInputPacketLimit || packet.size() % kInputPieceSize == 0)
        throw std::invalid_argument("an input packet of " + std::to_string(packet.size()) +
                                    " bytes cannot travel in pieces");
    std::vector<ByteView> pieces;
    for (std::size_t at = 0; at < packet.size(); at += kInputPieceSize)
        pieces.push_back(packet.subspan(at, std::min(kInputPieceSize, packet.size() - at)));
    return pieces;
}

InputAssembler::Result InputAssembler::add(ByteView datagram)
{
    if (datagram.empty() || datagram.size() > kInputPieceSize)
        return Result::Ignored;
    const bool ends = datagram.size() < kInputPieceSize;
    // The rest of an overlong packet is skipped through its short piece; otherwise its tail would
    // pass for a new packet.
    if (m_discarding) {
        m_discarding = !ends;
        return Result::Dropped;
    }
    if (datagram.size() > kInputPacketLimit - m_buffer.size()) {
        m_buffer.clear();
        // When the overflowing piece is itself the short one, nothing remains to skip.
        m_discarding = !ends;
        return Result::Dropped;
    }
    m_buffer.insert(m_buffer.end(), datagram.begin(), datagram.end());
    if (!ends)
        return Result::Open;
    // The finished packet moves out by swap, and the buffer is cleared for the next one.
    m_packet.swap(m_buffer);
    m_buffer.clear();
    return Result::Complete;
}

} // namespace dcs::protocol
