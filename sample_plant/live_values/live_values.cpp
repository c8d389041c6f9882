// Writing the controllers' IO values into the live-value areas.
#include "sample_plant/live_values/live_values.h"

#include "protocol/io_value_datagram.h"

#include <algorithm>

namespace dcs::livevalues {

namespace {

using protocol::IoRecordKind;

// Maps each point's key to its position in the list, which is also its record's position in the
// area, so a datagram record is matched without walking the list. Positions at or past the
// capacity stay out of the map, so a lookup only yields slots that the area has.
template <class List>
void indexList(std::unordered_map<std::uint64_t, std::size_t>& index, const List& list, std::size_t capacity,
               std::uint64_t (*key)(std::int32_t, std::int32_t))
{
    std::size_t i = 0;
    for (const auto& p : list) {
        if (i >= capacity)
            break;
        if (p)
            index.emplace(key(p->m_station, p->m_pointNumber), i); // the first of a number counts
        // A null entry still uses up a position: in a list of A, null, B the points get 0 and 2.
        // Skipping it would shift each later record away from its place.
        ++i;
    }
}

} // namespace

LiveValues::LiveValues(const PointDatabase& db, const station::StationTables& blockIndex, AreaSpans areas)
    : m_areas(areas)
{
    const auto capacity = [&](IoRecordKind k) {
        return protocol::areaCapacity(protocol::pointRecordSize(k), m_areas.points[static_cast<std::size_t>(k)].size());
    };
    // The written count is capped by the area: 500 points with room for 300 records give 300. An
    // area shorter than its header, such as an empty span, gets no count.
    const auto index = [&](IoRecordKind k, const auto& list) {
        const std::size_t c = capacity(k);
        indexList(m_points[static_cast<std::size_t>(k)], list, c, &LiveValues::key);
        if (m_areas.points[static_cast<std::size_t>(k)].size() >= protocol::kLiveAreaHeader)
            protocol::writeAreaCount(m_areas.points[static_cast<std::size_t>(k)],
                                     static_cast<std::uint16_t>(std::min(list.GetCount(), c)));
    };
    index(IoRecordKind::AI, db.listDataAI);
    index(IoRecordKind::TC, db.listDataTC);
    index(IoRecordKind::RT, db.listDataRT);
    index(IoRecordKind::AO, db.listDataAO);
    index(IoRecordKind::DI, db.listDataDI);
    index(IoRecordKind::DO, db.listDataDO);
    index(IoRecordKind::AM, db.listDataAM);
    index(IoRecordKind::DM, db.listDataDM);
    index(IoRecordKind::TM, db.listDataTM);

    for (std::size_t k = 0; k < protocol::kBlockAreaCount; ++k) {
        const auto area = m_areas.blocks[k];
        const station::BlockValueTable& t = blockIndex.blockTables[k];
        // A negative table count becomes 0 before the cast, which would otherwise turn it into a
        // huge size.
        const std::size_t n = std::min({static_cast<std::size_t>(std::max(t.count, 0)), station::kBlockTableSlots,
                                        protocol::areaCapacity(protocol::kBlockRecordSize, area.size())});
        for (std::size_t i = 0; i < n; ++i) {
            // When a station and block number repeat, the map keeps the first position. Every
            // position still gets its record with state 0, but later datagrams update only the
            // first.
            m_blocks[k].emplace(key(t.entries[i].station, t.entries[i].blockNumber), i);
            protocol::writeBlockRecord(area, i, {t.entries[i].station, t.entries[i].blockNumber, 0});
        }
        if (area.size() >= protocol::kLiveAreaHeader)
            storeLE<std::int16_t>(area.data(), static_cast<std::int16_t>(n));
    }
}

bool LiveValues::TakeIoValues(ByteView datagram)
{
    const auto packet = protocol::decodeIoValuePacket(datagram);
    if (!packet)
        return false;
    const std::int32_t station = packet->station;
    for (const protocol::IoRecord& record : packet->records) {
        const IoRecordKind kind = protocol::ioRecordKind(record);
        // A faceplate record names its own station, whereas the point records below are matched
        // with the packet's station.
        if (const auto* f = std::get_if<protocol::FaceplateIoRecord>(&record)) {
            const auto k = static_cast<std::size_t>(f->faceplateKind);
            if (k >= protocol::kBlockAreaCount)
                continue;
            const auto it = m_blocks[k].find(key(f->station, f->blockId));
            if (it != m_blocks[k].end())
                protocol::writeBlockRecord(m_areas.blocks[k], it->second, {f->station, f->blockId, f->faceplateStateWord});
            continue;
        }
        const auto k = static_cast<std::size_t>(kind);
        protocol::SharedPointRecord r;
        if (const auto* a = std::get_if<protocol::AnalogIoRecord>(&record)) {
            // Analog values go into the third field and digital or TM values into the fourth; the
            // other one is 0.
            r = {a->pointId, a->flags, a->value, 0, a->alarmTime};
        } else if (const auto* d = std::get_if<protocol::DigitalIoRecord>(&record)) {
            r = {d->pointId, d->flags, 0, d->value, d->alarmTime};
        } else if (const auto* t = std::get_if<protocol::TmIoRecord>(&record)) {
            r = {t->pointId, t->flags, 0, t->value, 0};
        }
        const auto it = m_points[k].find(key(station, r.pointNumber));
        if (it == m_points[k].end())
            continue;
        // The alarm time travels only with the alarm bit; without it the stored time stays.
        if (!(r.status & protocol::kIoAlarmBit))
            r.alarmTime = protocol::PointAreaReader(kind, m_areas.points[k]).at(it->second).alarmTime;
        // This replaces the whole record, so a stored alarm time that must survive has to be read
        // back before this call.
        protocol::writePointRecord(m_areas.points[k], kind, it->second, r);
    }
    return true;
}

} // namespace dcs::livevalues
