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

// How a simulator link reads a received datagram: record by record, taking what it can. The
// length field is not read; a negative record count counts as none. Every record must lie inside
// the received bytes: the walk stops at the first whose head or payload would pass the end. An
// AO record must carry 12 payload bytes and a DO record 10, else it is dropped and skipped by its
// size; records of other kinds are skipped by their size. The end word is the u16 behind the last
// counted record (behind the first word when the magic is not 7678); a walk that stopped early
// has none.
struct NexloReading {
    bool framed = false;            // magic 7678 and a whole header
    std::uint16_t station = 0;
    std::vector<IoRecord> values;   // the AO (AnalogIoRecord) and DO (DigitalIoRecord) records in order
    std::size_t dropped = 0;        // AO or DO records of a wrong size, and a record cut by the end
    bool endWordOk = false;         // the end word is there and is 1424
};
NexloReading readNexloPacket(ByteView datagram);

} // namespace dcs::protocol
