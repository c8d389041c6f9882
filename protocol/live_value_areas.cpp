// The live-value area records.
#include "protocol/live_value_areas.h"

#include <algorithm>
#include <stdexcept>

namespace dcs::protocol {

namespace {

// Reads and writes fixed-size records in live-value areas, each record found at 2 + index x record
// size. For points, the kind fixes the record size and the fields behind number and status; block
// records have a single layout. Readers answer an index beyond capacity with zeros, while writers
// throw std::invalid_argument. The count at the front is stored separately from the records, so
// writing a record does not change it.
bool hasAlarmTime(IoRecordKind k)
{
    return k == IoRecordKind::AI || k == IoRecordKind::TC || k == IoRecordKind::RT || k == IoRecordKind::AM ||
           k == IoRecordKind::DI || k == IoRecordKind::DM;
}

bool isDigital(IoRecordKind k) { return k == IoRecordKind::DI || k == IoRecordKind::DO || k == IoRecordKind::DM; }

} // namespace

std::uint16_t PointAreaReader::count() const
{
    return m_area.size() < kLiveAreaHeader ? 0 : loadLE<std::uint16_t>(m_area.data());
}

SharedPointRecord PointAreaReader::at(std::size_t i) const
{
    SharedPointRecord r;
    // The limit is the capacity, not the stored count, so a caller that wants only counted records
    // must apply count() itself.
    if (i >= m_capacity)
        return r;
    const std::uint8_t* p = m_area.data() + kLiveAreaHeader + i * m_size;
    r.pointNumber = loadLE<std::int32_t>(p);
    r.status = loadLE<std::int32_t>(p + 4);
    if (isDigital(m_kind)) {
        // The 16 stored bits are read as signed, so 0xFFFF comes back as -1 in the 32-bit state.
        r.state = loadLE<std::int16_t>(p + 8);
        if (hasAlarmTime(m_kind))
            r.alarmTime = loadLE<std::int32_t>(p + 10);
    } else if (m_kind == IoRecordKind::TM) {
        r.state = loadLE<std::int32_t>(p + 8);
    } else {
        r.value = loadLE<float>(p + 8);
        if (hasAlarmTime(m_kind))
            r.alarmTime = loadLE<std::int32_t>(p + 12);
    }
    return r;
}

void writePointRecord(std::span<std::uint8_t> area, IoRecordKind kind, std::size_t i, const SharedPointRecord& r)
{
    const std::size_t size = pointRecordSize(kind);
    // The faceplate kind has record size 0 and therefore capacity 0, so it is refused for every
    // index.
    if (i >= areaCapacity(size, area.size()))
        throw std::invalid_argument("point record beyond its area");
    // For DI, record 3 starts at 2 + 3 x 14 = 44.
    std::uint8_t* p = area.data() + kLiveAreaHeader + i * size;
    storeLE<std::int32_t>(p, r.pointNumber);
    storeLE<std::int32_t>(p + 4, r.status);
    if (isDigital(kind)) {
        // Only the low 16 bits survive: a state of 70000 is stored as 4464.
        storeLE<std::int16_t>(p + 8, static_cast<std::int16_t>(r.state));
        if (hasAlarmTime(kind))
            storeLE<std::int32_t>(p + 10, r.alarmTime);
    } else if (kind == IoRecordKind::TM) {
        storeLE<std::int32_t>(p + 8, r.state);
    } else {
        storeLE<float>(p + 8, r.value);
        if (hasAlarmTime(kind))
            storeLE<std::int32_t>(p + 12, r.alarmTime);
    }
}

void writeAreaCount(std::span<std::uint8_t> area, std::uint16_t count)
{
    if (area.size() < kLiveAreaHeader)
        throw std::invalid_argument("area shorter than its count");
    storeLE<std::uint16_t>(area.data(), count);
}

std::int16_t BlockAreaReader::storedCount() const
{
    return m_area.size() < kLiveAreaHeader ? 0 : loadLE<std::int16_t>(m_area.data());
}

std::size_t BlockAreaReader::count() const
{
    // The sign is tested before the cast, since a negative count would turn into a huge size and
    // be capped to the full capacity. In a 50000-byte area, a stored 5000 gives 4166 and a stored
    // -1 gives 0.
    const std::int16_t n = storedCount();
    return n <= 0 ? 0 : std::min(static_cast<std::size_t>(n), m_capacity);
}

std::int32_t BlockAreaReader::value(std::size_t i) const
{
    // The value lies behind station and block number, 8 bytes into the record; for record 2 that
    // is byte 2 + 24 + 8 = 34.
    return i < m_capacity ? loadLE<std::int32_t>(m_area.data() + kLiveAreaHeader + i * kBlockRecordSize + 8) : 0;
}

BlockAreaRecord BlockAreaReader::at(std::size_t i) const
{
    if (i >= m_capacity)
        return {};
    const std::uint8_t* p = m_area.data() + kLiveAreaHeader + i * kBlockRecordSize;
    return {loadLE<std::int32_t>(p), loadLE<std::int32_t>(p + 4), loadLE<std::int32_t>(p + 8)};
}

void writeBlockRecord(std::span<std::uint8_t> area, std::size_t i, const BlockAreaRecord& r)
{
    if (i >= areaCapacity(kBlockRecordSize, area.size()))
        throw std::invalid_argument("block record beyond its area");
    std::uint8_t* p = area.data() + kLiveAreaHeader + i * kBlockRecordSize;
    storeLE<std::int32_t>(p, r.station);
    storeLE<std::int32_t>(p + 4, r.blockNumber);
    storeLE<std::int32_t>(p + 8, r.value);
}

} // namespace dcs::protocol
