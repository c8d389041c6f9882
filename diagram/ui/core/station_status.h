// The station and network status memory "NSShareMapping" (50000 bytes, created and filled outside
// Dovo) and its reading into the document's station status table.
//
// Layout, int32 values from the start: this station's network A up (1), network B up (1), then one
// record per process station: station number (1..50), two status words, the address number of the
// current main unit (at most 50: the unit with the station's own number), main unit reachable on
// network A, on network B, station online, partner reachable on network A, on network B, two
// unused words, a count n, n unused pairs, three unused words: 15 + 2n values.
#pragma once

#include "platform/bytes/bytes.h"
#include "platform/shm/shm.h"

#include <cstddef>
#include <string>

namespace dcs::diagram {

class CDovoDoc;

inline constexpr const char* kStatusMemoryName = "NSShareMapping";
inline constexpr std::size_t kStatusMemorySize = 50000;

// Reads the status of the first `stationCount` stations into the document's m_stationStatus,
// m_netAAvailable and m_netBAvailable. Returns 1, or 0 when a record's station number lies outside
// 1..50 or a record would reach past the end of the memory (the reading stops there; what was read
// before stays).
int RefreshStationStatus(CDovoDoc& doc, ByteView memory, int stationCount);

// The status memory, read-only: opened when it exists, else created (zero-filled, 50000 bytes) and
// then opened. An area that exists with another size is read as far as it goes. An empty object
// when the memory can be neither opened nor created.
SharedMemory OpenStatusMemory();

} // namespace dcs::diagram
