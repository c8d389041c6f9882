/*
 * Decodes input packets into point values and joins datagram pieces into such packets.
 * InputAssembler collects pieces in m_buffer until one shorter than kInputPieceSize ends the
 * packet, and packet() then gives the bytes that parseIoPacket can walk record by record. The two
 * share no state, so the caller carries the packet from one to the other. A value is stored only
 * where the point's flags have neither the hold nor the force bit.
 */
#include "controller/commands/input_datagrams.h"

namespace dcs::controller {

namespace {

bool heldOrForced(std::int32_t flags) { return (flags & (kHoldBit | kForceBit)) != 0; }

template <class Table>
bool setFirst(Table& table, std::int32_t id, double v)
{
    const std::int32_t at = table.find(id);
    if (at < 0)
        return false;
    // A held or forced point still counts as found, so parseIoPacket does not go on to another
    // table with its value.
    auto& s = table.states[static_cast<std::size_t>(at)];
    if (!heldOrForced(s.flags))
        s.value = v;
    return true;
}

template <class Table, class V>
void setEvery(Table& table, std::int32_t id, V v)
{
    for (std::size_t i = 0; i < table.records.size(); ++i)
        if (table.records[i].pointId == id && !heldOrForced(table.states[i].flags))
            table.states[i].value = v;
}

// Record kinds of the input datagrams: the live-value codes of the kinds they carry.
constexpr std::int16_t kAiRecord = liveValueCode(PointKind::AI);
constexpr std::int16_t kTcRecord = liveValueCode(PointKind::TC);
constexpr std::int16_t kRtRecord = liveValueCode(PointKind::RT);
constexpr std::int16_t kDiRecord = liveValueCode(PointKind::DI);

} // namespace

std::size_t parseIoPacket(PointTables& points, ByteView packet)
{
    // The size test comes first because the loads after it need the 8 header bytes. Both station
    // numbers are compared as int16: station 40000 matches a packet that carries -25536.
    if (packet.size() < 8 || loadLE<std::uint16_t>(packet.data()) != kIoInputMagic ||
        loadLE<std::int16_t>(packet.data() + 2) != static_cast<std::int16_t>(points.stationNumber & 0xFFFF))
        return 0;
    const std::int16_t n = loadLE<std::int16_t>(packet.data() + 6);
    std::size_t at = 8, read = 0;
    for (std::int16_t r = 0; r < n; ++r) {
        // `at` never passes the packet's end, so the unsigned subtraction cannot wrap. With n = 2,
        // an AI record (8 bytes) and a DI record (6) need 22 bytes in all; at 21 bytes the second
        // is not read and the result is 1.
        if (packet.size() - at < 4)
            break;
        const std::int16_t kind = loadLE<std::int16_t>(packet.data() + at);
        const std::int32_t id = loadLE<std::int16_t>(packet.data() + at + 2);
        const std::size_t valueSize =
            kind == kAiRecord || kind == kTcRecord || kind == kRtRecord ? 4 : kind == kDiRecord ? 2 : 0;
        if (packet.size() - at - 4 < valueSize)
            break;
        const std::uint8_t* value = packet.data() + at + 4;
        switch (kind) {
        case kAiRecord: {
            const double v = loadLE<float>(value);
            // An AI record whose number is not in the AI table goes to the RT table, then to the
            // TC table; the first table that has the number ends the search.
            if (!setFirst(points.ai, id, v) && !setFirst(points.rt, id, v))
                setFirst(points.tc, id, v);
            break;
        }
        case kTcRecord: setFirst(points.tc, id, loadLE<float>(value)); break;
        case kRtRecord: setEvery(points.rt, id, static_cast<double>(loadLE<float>(value))); break;
        case kDiRecord: setEvery(points.di, id, static_cast<std::int32_t>(loadLE<std::int16_t>(value))); break;
        default: break;
        }
        at += 4 + valueSize;
        ++read;
    }
    return read;
}

InputAssembler::Result InputAssembler::add(ByteView datagram)
{
    const bool ends = datagram.size() < kInputPieceSize;
    if (m_discarding) {
        m_discarding = !ends;
        return Result::Dropped;
    }
    // m_buffer never holds more than the limit, so the subtraction cannot wrap. After 20 full
    // pieces (20000 bytes) even a 1-byte piece is refused, and being short it also ends the
    // discarding.
    if (datagram.size() > kInputPacketLimit - m_buffer.size()) {
        m_buffer.clear();
        m_discarding = !ends;
        return Result::Dropped;
    }
    m_buffer.insert(m_buffer.end(), datagram.begin(), datagram.end());
    if (!ends)
        return Result::Open;
    m_packet.swap(m_buffer);
    m_buffer.clear();
    return Result::Complete;
}

} // namespace dcs::controller
