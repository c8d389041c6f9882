// The station and network status memory "NSShareMapping" (50000 bytes, created and filled outside
// Dovo; layout and walk: protocol/network_state_area.h) and its reading into the document's
// station status table: per station the two words after its number, whether the main unit has the
// station's own address number (at most 50), the main unit on networks A and B, the partner on
// networks A and B, and the online flag; the header's two words tell whether networks A and B are
// up.
#pragma once

#include "platform/bytes/bytes.h"
#include "platform/shm/shm.h"
#include "protocol/network_state_area.h"

#include <cstddef>
#include <string>

namespace dcs::diagram {

class CDovoDoc;

inline constexpr const char* kStatusMemoryName = protocol::kNetworkStateAreaName;
inline constexpr std::size_t kStatusMemorySize = protocol::kNetworkStateAreaSize;

// Reads the status of the first `stationCount` stations into the document's m_stationStatus,
// m_netAAvailable and m_netBAvailable. Returns 1, or 0 when the walk ends early or a record's
// station number lies outside 1..50 (the reading stops there; what was read before stays).
int RefreshStationStatus(CDovoDoc& doc, ByteView memory, int stationCount);

// The status memory, read-only: opened when it exists, else created (zero-filled, 50000 bytes) and
// then opened. An area that exists with another size is read as far as it goes. An empty object
// when the memory can be neither opened nor created.
SharedMemory OpenStatusMemory();

} // namespace dcs::diagram
