// The link tables and their insertions.
#include "simulator/veldix/core/link_tables.h"

#include <algorithm>

namespace dcs::veldix {

namespace {

// Keeps the link tables in order while points are added. Reset comes first, as it sets the
// stations and empty ranges that input insertions rely on. Input records are placed through their
// station's range, output records by binary search on the point number. An insertion moves later
// records up by one, so indices handed out earlier may no longer fit; the insertions do not update
// the output maps.
const char* fullTableText(InputTable kind)
{
    switch (kind) {
    case InputTable::AI: return "iLstPntIdx>MAXLINKNUM||iLstPntIdx<0||iLstPntIdx>iConnectAI-1";
    case InputTable::RT: return "iLstPntIdx>MAXLINKNUM-1||iLstPntIdx<0||iLstPntIdx>iConnectRT-1";
    case InputTable::TC: return "iLstPntIdx>MAXLINKNUM-1||iLstPntIdx<0||iLstPntIdx>iConnectTC-1";
    case InputTable::DI: return "iLstPntIdx>MAXLINKNUM-1||iLstPntIdx<0||iLstPntIdx>iConnectDI-1";
    }
    return "";
}

constexpr const char* kFullOutputText = "iInsertIndex<0||iInsertIndex>=MAXLINKNUM||iInsertIndex>*pConnectNum";

// The station's place in the walk of the positions: its own range grows by one at its end, every
// later position's range moves up by one.
template <class Record>
std::int32_t insertInput(LinkTable<Record>& table, std::vector<std::array<StationRange, kInputTables>>& ranges,
                         std::size_t kind, std::size_t position)
{
    // With two empty positions, both 0..-1, an insertion at position 0 gives index 0 and makes
    // position 1 the empty range 1..0. A second one at position 0 gives index 1 and moves position
    // 1 to 2..1.
    std::int32_t index = -1;
    for (std::size_t p = position; p < ranges.size(); ++p) {
        StationRange& r = ranges[p][kind];
        if (p == position) {
            index = ++r.Last;
            if (index < r.First)
                r.First = index;
        } else {
            ++r.First;
            ++r.Last;
        }
    }
    // Moving the records up brings those of later stations in line with the ranges just shifted.
    table.openAt(index);
    return index;
}

template <class Record>
LinkTables::OutputInsert insertOutput(LinkTable<Record>& table, std::int32_t pointNumber, Log& log)
{
    LinkTables::OutputInsert result;
    std::int32_t place = 0;
    if (table.count() > 0) {
        std::int32_t lo = 0;
        std::int32_t hi = table.count();
        // Finds the first record not below pointNumber. Among 10, 20, 30, point 20 ends at 1 and
        // is found there; point 25 ends at 2, its place before 30.
        while (lo < hi) {
            const std::int32_t mid = lo + (hi - lo) / 2;
            if (table[mid].PointNumber < pointNumber)
                lo = mid + 1;
            else
                hi = mid;
        }
        // lo equals the count when every record is smaller, so it is checked before the record is
        // read.
        if (lo < table.count() && table[lo].PointNumber == pointNumber) {
            result.existing = lo;
            return result;
        }
        place = lo;
    }
    // The limit is tested after the search, so a full table still finds a point it already has. A
    // refused point leaves both result fields at -1.
    if (table.count() >= MAXLINKNUM) {
        log.message(kFullOutputText);
        return result;
    }
    // The opened record is blank; the caller must set its PointNumber before the next insertion,
    // or the search meets an unsorted table.
    table.openAt(place);
    result.index = place;
    return result;
}

} // namespace

void LinkTables::OutputMap::reset()
{
    // With the minimum above the maximum, find refuses every number until set is called.
    index.fill(-1);
    minimum = MAX_PIONTINDEX;
    maximum = -1;
}

void LinkTables::OutputMap::set(std::int32_t pointNumber, std::int32_t record)
{
    // There is no range check here: pointNumber must lie within 0..9999.
    index[static_cast<std::size_t>(pointNumber)] = record;
    minimum = std::min(minimum, pointNumber);
    maximum = std::max(maximum, pointNumber);
}

std::int32_t LinkTables::OutputMap::find(std::int32_t pointNumber) const
{
    if (pointNumber < minimum || pointNumber > maximum || pointNumber < 0 || pointNumber >= MAX_PIONTINDEX)
        return -1;
    // A number inside the window may still have no record: after set for 5 and 9, find(7) reads
    // the -1 left by reset.
    return index[static_cast<std::size_t>(pointNumber)];
}

void LinkTables::Reset(const std::vector<std::int32_t>& sortedStations)
{
    // DI and DO hold another record type, so this loop cannot take them.
    for (auto* t : {&AI, &RT, &TC, &AO})
        t->clear();
    DI.clear();
    DO.clear();
    aoMap.reset();
    doMap.reset();
    m_stations = sortedStations;
    m_ranges.assign(m_stations.size(), {});
}

std::int32_t LinkTables::InsertInputLink(InputTable kind, std::int32_t station, Log& log)
{
    // The binary search needs the stations in ascending order, as Reset received them.
    const auto it = std::lower_bound(m_stations.begin(), m_stations.end(), station);
    if (it == m_stations.end() || *it != station)
        return -1;
    const auto position = static_cast<std::size_t>(it - m_stations.begin());
    const auto k = static_cast<std::size_t>(kind);
    const std::int32_t count = kind == InputTable::DI   ? DI.count()
                               : kind == InputTable::AI ? AI.count()
                               : kind == InputTable::RT ? RT.count()
                                                        : TC.count();
    // insertInput changes ranges and records without a check of its own, so a full table must be
    // refused first.
    if (count >= MAXLINKNUM) {
        log.message(fullTableText(kind));
        return -1;
    }
    switch (kind) {
    case InputTable::AI: return insertInput(AI, m_ranges, k, position);
    case InputTable::RT: return insertInput(RT, m_ranges, k, position);
    case InputTable::TC: return insertInput(TC, m_ranges, k, position);
    case InputTable::DI: return insertInput(DI, m_ranges, k, position);
    }
    return -1;
}

LinkTables::OutputInsert LinkTables::InsertOutputLink(OutputTable kind, std::int32_t pointNumber, Log& log)
{
    return kind == OutputTable::AO ? insertOutput(AO, pointNumber, log) : insertOutput(DO, pointNumber, log);
}

} // namespace dcs::veldix
