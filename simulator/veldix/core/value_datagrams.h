// The controller side of the exchange without its threads: one packing pass, which puts the input
// link records that moved into `IoInputPacket` datagrams per station (at most 492 bytes before the
// end word), and the taking of one received `NexloPacket` into the output link records.
#pragma once

#include "platform/bytes/bytes.h"
#include "platform/log/refusal_limiter.h"
#include "simulator/veldix/core/link_tables.h"

#include <cstdint>
#include <functional>
#include <limits>

namespace dcs::veldix {

inline constexpr std::size_t kMaxPackedBytes = 492; // before the end word
inline constexpr std::size_t kReceiveBufferBytes = 549;
inline constexpr const char* kWrongEndWordText = "DPU发过来数据，不正确的结束标志位";

// A value as the 32-bit float of a datagram or a simulator write: beyond the float range it is held
// at the range's end (not a number stays one).
inline float toFloat32(double v)
{
    constexpr double kMax = std::numeric_limits<float>::max();
    return static_cast<float>(v > kMax ? kMax : v < -kMax ? -kMax : v);
}

// Sends one finished datagram to port 6600 + station.
using PackedDatagramSink = std::function<void(std::uint16_t station, ByteView datagram)>;

// One pass over the station positions: for each, the AI, DI, RT and TC records of its ranges, in
// that order. Before each record the datagram is sent when its size plus 10 (analog) or 8 (DI)
// would pass 492; a record of the position's station whose value moved by more than the dead band
// since it was last sent (DI: the integer difference), or any record of it while `sendAll` is set,
// adds its entry and takes its value as last sent. After the TC records a datagram holding
// anything is sent.
void PackInputDatagrams(LinkTables& links, bool sendAll, double deadBand, const PackedDatagramSink& send);

// One received datagram (at most 549 bytes of it are looked at): AO (type 3) and DO (type 5)
// records whose point number lies within its output map's minimum and maximum and has a record
// store the datagram's station and the value into it; records are never read beyond the received
// bytes. A missing or wrong end word gives kWrongEndWordText to `refusals` as the refusal of
// `sender` (the records before it stay taken). Returns the number of values stored.
std::size_t TakeValueDatagram(LinkTables& links, ByteView datagram, RefusalLimiter& refusals, std::uint32_t sender);

} // namespace dcs::veldix
