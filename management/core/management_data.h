// The send tick of Dorvane: every area cut into "MIS" datagrams (83 analog or 166 digital records
// each, then one with the rest, possibly none), all sent to one destination.
#pragma once

#include "management/core/management_areas.h"
#include "platform/bytes/bytes.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace dcs::management {

// The records an area's count asks for: a negative count as none, a count beyond what the area's
// bytes hold cut there (12499, 16666, 14285 or 19999 records in 200000 bytes).
std::size_t RecordsToSend(std::int16_t storedCount, std::size_t capacity);

// The datagrams of area m (0..8) from the area's bytes: a snapshot is taken first, so that one
// datagram never reads past what the count allowed when the writer changes it meanwhile.
std::vector<Bytes> AreaDatagrams(std::size_t m, ByteView area, const std::array<std::uint8_t, 4>& address);

// One tick: the datagrams of the nine areas in order, each handed to `send` (whose result no one
// looks at). Returns the number of datagrams.
std::size_t SendManagementData(const LiveAreaSource& areas, const std::array<std::uint8_t, 4>& address,
                               const std::function<void(ByteView)>& send);

} // namespace dcs::management
