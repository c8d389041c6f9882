// Writing the monitored outputs into the blocks: the analog and digital output values and, from the
// state word, the state of each output that the block kind reports (0 normal, 1 forced, 2 held).
// A record never writes past a block's tables: values and states beyond them are left out.
#pragma once

#include "diagram/model/dovo_doc.h"
#include "protocol/block_monitor_datagram.h"

#include <span>

namespace dcs::diagram {

// Output k's state from its two bits (held at 16 + 2(k - 1), forced one above, for the outputs that
// the kind reports): neither set 0, forced alone 1, held alone 2; both set leave the state as it was.
void ApplyOutputStates(CQvObj& block, std::uint32_t stateWord, int analogValues, int digitalValues);

// Each record of a datagram of the document's station goes to the first block of the document
// with its sequence number (records of unknown blocks and datagrams of other stations are skipped)
// and makes its outputs current; every record applied marks the document modified. Returns the
// number of records applied.
int ApplyMonitorPackets(CDovoDoc& doc, std::span<const protocol::BlockMonitorPacket> packets);

} // namespace dcs::diagram
