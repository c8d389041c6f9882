// Input values from the simulator links: the input value packets (protocol/input_datagram.h) on
// UDP 6600 + station, joined from their pieces by protocol::InputAssembler and decoded by the
// shared codec. A packet the codec refuses (a record count beyond its bytes, among others) is
// refused whole: none of its records is applied. Held or forced points keep their value.
#pragma once

#include "controller/tables/point_tables.h"
#include "platform/bytes/bytes.h"
#include "protocol/input_datagram.h"

#include <cstddef>

namespace dcs::controller {

// Writes the values of a decoded packet into the point tables; the packet's station must be the
// station number of the database header (low 16 bits), else nothing is written. Returns the
// number of records taken (0 for another station's packet).
std::size_t applyIoPacket(PointTables& points, const protocol::IoInputPacket& packet);

// Decodes one whole packet and applies it; a refused packet, or one of another station, reads 0.
std::size_t parseIoPacket(PointTables& points, ByteView packet);

} // namespace dcs::controller
