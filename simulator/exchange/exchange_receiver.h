// What the receive thread does with one datagram from a controller: the AO and DO records whose
// point numbers the output relations use store their values and the station into their entries;
// a missing or wrong end word is reported (the values already taken stay), at most once a second
// for each sender.
#pragma once

#include "platform/bytes/bytes.h"
#include "platform/log/refusal_limiter.h"
#include "simulator/links/link_tables.h"

#include <cstdint>

namespace dcs::simulator {

constexpr std::size_t kMaxExchangeDatagram = 549;
constexpr const char* kWrongEndWordText = "DPU发过来数据，不正确的结束标志位";

// The datagram as received (at most 549 bytes are read). The point number of a record is its low
// 16 bits taken as a signed number; a number outside the output relations' range or 0..9999, or
// one without an entry, changes nothing. A wrong end word goes to `refusals` as the refusal of
// `sender`. Returns the number of values stored.
std::size_t TakeExchangeDatagram(LinkTables& links, ByteView datagram, RefusalLimiter& refusals, std::uint32_t sender);

} // namespace dcs::simulator
