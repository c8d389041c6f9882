// Applying decoded input value packets to the point tables.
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

} // namespace

std::size_t applyIoPacket(PointTables& points, const protocol::IoInputPacket& packet)
{
    if (packet.station != static_cast<std::uint16_t>(points.stationNumber & 0xFFFF))
        return 0;
    using protocol::InputKind;
    for (const protocol::InputRecord& r : packet.records) {
        const std::int32_t id = r.pointNumber;
        switch (r.kind) {
        case InputKind::AI: {
            const double v = r.analogValue;
            if (!setFirst(points.ai, id, v) && !setFirst(points.rt, id, v))
                setFirst(points.tc, id, v);
            break;
        }
        case InputKind::TC: setFirst(points.tc, id, r.analogValue); break;
        case InputKind::RT: setEvery(points.rt, id, static_cast<double>(r.analogValue)); break;
        case InputKind::DI: setEvery(points.di, id, static_cast<std::int32_t>(r.digitalValue)); break;
        default: break; // a record without a value
        }
    }
    return packet.records.size();
}

std::size_t parseIoPacket(PointTables& points, ByteView packet)
{
    const auto decoded = protocol::decodeIoInputPacket(packet);
    return decoded ? applyIoPacket(points, *decoded) : 0;
}

} // namespace dcs::controller
