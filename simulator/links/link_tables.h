// The six link tables of the value exchange with their insertions: the input tables (AI, TC, RT,
// DI) grouped by station in the order of the process-station table, each station's range kept per
// table; the output tables (AO, DO) sorted by DCS point number, one entry per point, with the two
// number indexes that find an entry from a received point number.
#pragma once

#include "platform/log/log.h"
#include "simulator/links/link_entry.h"
#include "simulator/relations/relationship_item.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace dcs::simulator {

// An insertion that brings a table's count to this fails, so at most 4999 entries are in use.
constexpr std::int32_t MAXLINKNUM = 5000;
// DCS point numbers that the number indexes cover: 0..9999.
constexpr std::int32_t MAX_PIONTINDEX = 9999;
constexpr std::size_t kNumberIndexSize = 10000;
// Positions of the process-station table that the station ranges hold.
constexpr std::size_t kStationRangePositions = 500;

enum LinkKind { LinkAI, LinkTC, LinkRT, LinkDI, LinkAO, LinkDO, kLinkKinds };
constexpr std::size_t kInputLinkKinds = 4;

// The table of a DCS kind letter ('a' AI, 't' TC, 'r' RT, 'd' DI, 'A' AO, 'D' DO).
std::optional<LinkKind> linkKindOf(char dcsKind);
// "AI", "TC", "RT", "DI", "AO", "DO".
const char* linkKindName(LinkKind kind);

// A station's first and last entry in an input table; empty when last = first - 1.
struct StationRange {
    std::int32_t first = 0;
    std::int32_t last = -1;
};

// One table: its entries at fixed places (an entry's address holds while no insertion moves it)
// and its count.
class LinkTable {
public:
    LinkTable() : m_entries(static_cast<std::size_t>(MAXLINKNUM)) {}
    std::int32_t count() const { return m_nCount; }
    LinkEntry& operator[](std::int32_t i) { return m_entries[static_cast<std::size_t>(i)]; }
    const LinkEntry& operator[](std::int32_t i) const { return m_entries[static_cast<std::size_t>(i)]; }
    void clear() { m_nCount = 0; }
    // Moves the entries from `pos` to the end up by one and counts one more; false when the table
    // has no room left for the move.
    bool openAt(std::int32_t pos);

private:
    std::vector<LinkEntry> m_entries;
    std::int32_t m_nCount = 0;
};

class LinkTables {
public:
    LinkTables();

    LinkTable& table(LinkKind k) { return m_tables[k]; }
    const LinkTable& table(LinkKind k) const { return m_tables[k]; }

    // Empties the six tables and the number indexes; every station of `stations` (the process
    // stations in ascending order) gets empty ranges.
    void Reset(std::span<const std::int32_t> stations);

    // A relation of kind a, t, r or d, its station set: the position of its new entry at the end
    // of its station's range; -1 for any other kind; -2 after the message of a full table or of a
    // station that is not in the station table.
    std::int32_t InsertInputLink(const CRelationshipItem& relation, Log& log);
    // A relation of kind A or D: the position of its new entry in number order; -1 when the
    // DCS point already has an entry (the relation's link then leads to it) or for another kind;
    // -2 after the message of a full table.
    std::int32_t InsertOutputLink(CRelationshipItem& relation, Log& log);

    // The station ranges of an input table, by position in the station table.
    const StationRange& range(LinkKind k, std::size_t position) const { return m_ranges[k][position]; }
    std::span<const std::int32_t> stations() const { return m_stations; }

    // The entry position of an AO or DO point number 0..9999, or -1.
    std::array<std::int32_t, kNumberIndexSize> m_aoIndex{};
    std::array<std::int32_t, kNumberIndexSize> m_doIndex{};
    // The lowest and highest AO and DO point numbers of the output relations (10000 and -1 for none).
    std::int32_t m_nMinAO = 10000, m_nMaxAO = -1, m_nMinDO = 10000, m_nMaxDO = -1;

    // The AO or DO entry of a received point number, or null.
    LinkEntry* outputEntry(LinkKind k, std::int32_t number);
    // The position of the AO or DO entry of a point number (binary search), or -1.
    std::int32_t findOutput(LinkKind k, std::int32_t number) const;

private:
    std::array<LinkTable, kLinkKinds> m_tables;
    std::array<std::array<StationRange, kStationRangePositions>, kInputLinkKinds> m_ranges;
    std::vector<std::int32_t> m_stations;
};

} // namespace dcs::simulator
