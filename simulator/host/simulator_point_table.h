// A view of one point table of the simulator host ("Global\pvatsh" analog, "Global\pvdtsh"
// digital): records of 36 bytes, one per point index; byte 0 nonzero when the index is defined,
// bytes 1..20 the point name (20 characters, not always terminated). The count comes from the
// host's control block; an index whose record lies beyond the mapped area counts as undefined.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace dcs::simulator {

class SimulatorPointTable {
public:
    static constexpr std::size_t kRecordSize = 36;
    static constexpr std::size_t kNameBytes = 20;

    SimulatorPointTable() = default;
    SimulatorPointTable(std::span<const std::uint8_t> area, std::int32_t count) : m_area(area), m_count(count) {}

    // The point count of the control block (1 when the host has no configuration).
    std::int32_t count() const { return m_count; }
    // The same area read with another count.
    SimulatorPointTable withCount(std::int32_t count) const { return SimulatorPointTable(m_area, count); }
    // The number of records the mapped area holds (the count may claim more).
    std::size_t records() const { return m_area.size() / kRecordSize; }
    // True when 0 <= index < count, the record lies inside the area and its byte 0 is nonzero.
    bool isDefined(std::int32_t index) const;
    // The stored name: at most 20 bytes, up to the first NUL, as stored (GBK). Empty when the
    // record is outside the table.
    std::string_view rawName(std::int32_t index) const;
    // The name as text.
    std::string name(std::int32_t index) const;

private:
    bool inArea(std::int32_t index) const;
    std::span<const std::uint8_t> m_area;
    std::int32_t m_count = 0;
};

// The analog and the digital point table.
struct SimulatorTables {
    SimulatorPointTable analog;
    SimulatorPointTable digital;
};

} // namespace dcs::simulator
