// The six link tables of the exchange: one record per DCS point that takes part, with its number,
// station, latest value and the value last passed on. The input tables (AI, RT, TC: `AnalogLink`;
// DI: `DigitalLink`) are grouped by station position with a First/Last range per position; the
// output tables (AO, DO) are sorted by point number, one record per point, and found through the
// output maps. Each table is a fixed array of MAXLINKNUM records allocated once, so that the
// exchange threads walk them without allocation; no record is ever written beyond it.
#pragma once

#include "platform/log/log.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace dcs::veldix {

inline constexpr std::int32_t MAXLINKNUM = 10000;
// Output map entries: point numbers 0 to 9999.
inline constexpr std::int32_t MAX_PIONTINDEX = 10000;

// One link record. `Station`, `Value` and `LastValue` are written by one thread and read by
// others, so each is one atomic word. Records move within their table only while no exchange
// thread runs.
template <class V>
struct LinkRecord {
    std::int32_t PointNumber = 0;
    std::atomic<std::int32_t> Station{0};
    std::atomic<V> Value{0};
    std::atomic<V> LastValue{0};
    std::int32_t SimIndex = 0;

    LinkRecord() = default;
    LinkRecord(const LinkRecord& o) { *this = o; }
    LinkRecord& operator=(const LinkRecord& o)
    {
        PointNumber = o.PointNumber;
        Station.store(o.Station.load(std::memory_order_relaxed), std::memory_order_relaxed);
        Value.store(o.Value.load(std::memory_order_relaxed), std::memory_order_relaxed);
        LastValue.store(o.LastValue.load(std::memory_order_relaxed), std::memory_order_relaxed);
        SimIndex = o.SimIndex;
        return *this;
    }
};
using AnalogLink = LinkRecord<double>;
using DigitalLink = LinkRecord<std::int32_t>;

template <class Record>
class LinkTable {
public:
    LinkTable() : m_records(std::make_unique<Record[]>(static_cast<std::size_t>(MAXLINKNUM))) {}
    std::int32_t count() const { return m_count; }
    Record& operator[](std::int32_t i) { return m_records[static_cast<std::size_t>(i)]; }
    const Record& operator[](std::int32_t i) const { return m_records[static_cast<std::size_t>(i)]; }
    void clear() { m_count = 0; }
    // Moves the records from `pos` up by one place and counts one more (the caller has checked
    // that the table is not full and pos lies within 0..count).
    void openAt(std::int32_t pos)
    {
        for (std::int32_t i = m_count; i > pos; --i)
            (*this)[i] = (*this)[i - 1];
        (*this)[pos] = Record();
        ++m_count;
    }

private:
    std::unique_ptr<Record[]> m_records;
    std::int32_t m_count = 0;
};

// The input tables in the order the packing thread walks them.
enum class InputTable { AI, DI, RT, TC };
inline constexpr std::size_t kInputTables = 4;
enum class OutputTable { AO, DO };

// A station's records in an input table; empty when Last < First.
struct StationRange {
    std::int32_t First = 0;
    std::int32_t Last = -1;
};

class LinkTables {
public:
    LinkTable<AnalogLink> AI, RT, TC, AO;
    LinkTable<DigitalLink> DI, DO;

    // Every table empty, the output maps cleared with minima 10000 and maxima -1, and every
    // station of `sortedStations` (the type-2 stations in ascending order) with empty ranges.
    void Reset(const std::vector<std::int32_t>& sortedStations);

    // A new record for a point of `station` (kind AI, RT, TC or DI) at the end of its station's
    // range: its index, or -1 when the station has no position (nothing changes) or the table is
    // full (the kind's message; nothing changes). The caller fills the record.
    std::int32_t InsertInputLink(InputTable kind, std::int32_t station, Log& log);

    struct OutputInsert {
        std::int32_t index = -1;    // the new record, or -1
        std::int32_t existing = -1; // the point's record when it already has one
    };
    // A new record for an AO or DO point at the place that keeps its table ascending, or the
    // point's existing record; a full table refuses a new point with the message.
    OutputInsert InsertOutputLink(OutputTable kind, std::int32_t pointNumber, Log& log);

    StationRange& range(InputTable kind, std::size_t position)
    {
        return m_ranges[position][static_cast<std::size_t>(kind)];
    }
    const StationRange& range(InputTable kind, std::size_t position) const
    {
        return m_ranges[position][static_cast<std::size_t>(kind)];
    }
    std::size_t positions() const { return m_stations.size(); }
    // The station number of a position.
    std::int32_t station(std::size_t position) const { return m_stations[position]; }

    // Output maps: the record index of an AO or DO point number 0..9999, or -1; and the smallest
    // and largest point number that has a record in the map.
    struct OutputMap {
        std::array<std::int32_t, MAX_PIONTINDEX> index{};
        std::int32_t minimum = MAX_PIONTINDEX;
        std::int32_t maximum = -1;
        void reset();
        void set(std::int32_t pointNumber, std::int32_t record);
        // The record index of a received point number (inside minimum..maximum), or -1.
        std::int32_t find(std::int32_t pointNumber) const;
    };
    OutputMap aoMap, doMap;

private:
    std::vector<std::int32_t> m_stations;
    std::vector<std::array<StationRange, kInputTables>> m_ranges;
};

} // namespace dcs::veldix
