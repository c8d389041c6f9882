// Input values from the simulator links: IoInputPacket datagrams on UDP 6600 + station.
//
//   0 uint16 magic 7698, 2 int16 station, 4 uint16 byte count (not read), 6 int16 record count n,
//   8 n records: int16 kind, int16 point number, then float32 (kinds 0 AI, 1 TC, 2 RT) or int16
//   (kind 4 DI); a record of any other kind carries no value and takes 4 bytes.
//
// A packet longer than one datagram arrives as pieces of exactly 1000 bytes ended by a shorter
// one. Held or forced points keep their value.
#pragma once

#include "controller/tables/point_tables.h"
#include "platform/bytes/bytes.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace dcs::controller {

inline constexpr std::uint16_t kIoInputMagic = 7698;
inline constexpr std::size_t kInputPieceSize = 1000;
inline constexpr std::size_t kInputPacketLimit = 20000;

// Writes the values of one packet into the point tables; the packet's station must be the
// station number of the database header (low 16 bits). Returns the number of records read: parsing stops at a record that
// would run past the packet's end. A packet with a wrong magic or station, or no records, reads 0.
std::size_t parseIoPacket(PointTables& points, ByteView packet);

// Joins the pieces of a packet.
class InputAssembler {
public:
    enum class Result { Open, Complete, Dropped };
    // Adds one accepted datagram (1..1000 bytes). Complete: packet() holds the packet until the
    // next add(). Dropped: the packet would have passed 20000 bytes; it is dropped whole, its
    // further pieces included.
    Result add(ByteView datagram);
    ByteView packet() const { return m_packet; }

private:
    Bytes m_buffer;
    Bytes m_packet;
    bool m_discarding = false;
};

} // namespace dcs::controller
