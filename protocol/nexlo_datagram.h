// The Nexlo exchange datagram (`NexloPacket`, UDP `NexloPort` 6401): the value and status of every
// AO and DO point of a station, for the simulator links. The frame and the records are those of
// the IO value datagram (io_value_datagram.h); only kind-3 (AO) and kind-5 (DO) records travel.
#pragma once

#include "protocol/io_value_datagram.h"

namespace dcs::protocol {

inline constexpr std::uint16_t kNexloPort = 6401;

// The datagram is an IoValuePacket whose records are all AO or DO records; IoValuePacketWriter
// builds it record by record.
using NexloPacket = IoValuePacket;

// Throws std::invalid_argument for a record of another kind.
void encodeNexloPacket(Bytes& out, const NexloPacket& packet);
// As decodeIoValuePacket, and a record of another kind than AO or DO is refused.
DecodeResult<NexloPacket> decodeNexloPacket(ByteView datagram);

} // namespace dcs::protocol
