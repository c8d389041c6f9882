// The link tables and their insertions.
#include "simulator/links/link_tables.h"

#include <algorithm>
#include <string>

namespace dcs::simulator {

// Finds the place of a new entry in the table that the kind letter selects, opens it and returns
// the position; the caller then fills the entry. Reset has to come before input links, which are
// placed by the station ranges it lays out, while output links are placed by searching the point
// numbers already stored. Both insertions go through openAt, which moves later entries up, so an
// earlier position or pointer holds only until the next insertion into that table.
std::optional<LinkKind> linkKindOf(char dcsKind)
{
    switch (dcsKind) {
    case 'a': return LinkAI;
    case 't': return LinkTC;
    case 'r': return LinkRT;
    case 'd': return LinkDI;
    case 'A': return LinkAO;
    case 'D': return LinkDO;
    default: return std::nullopt;
    }
}

const char* linkKindName(LinkKind kind)
{
    static constexpr const char* kNames[kLinkKinds] = {"AI", "TC", "RT", "DI", "AO", "DO"};
    return kNames[kind];
}

bool LinkTable::openAt(std::int32_t pos)
{
    if (m_nCount >= MAXLINKNUM || pos < 0 || pos > m_nCount)
        return false;
    // Runs from the top down so that no entry is overwritten before it is copied: with 3 entries
    // and pos 1, entry 2 goes to 3, then 1 to 2.
    for (std::int32_t i = m_nCount; i > pos; --i)
        (*this)[i] = (*this)[i - 1];
    (*this)[pos] = LinkEntry();
    ++m_nCount;
    return true;
}

// The number indexes start as zeros, which would read as position 0; Reset turns them into -1.
LinkTables::LinkTables() { Reset({}); }

void LinkTables::Reset(std::span<const std::int32_t> stations)
{
    for (auto& t : m_tables)
        t.clear();
    // Stations beyond the 500 range positions are cut off, so a link for one of them fails like an
    // unknown station.
    m_stations.assign(stations.begin(),
                      stations.begin() + static_cast<std::ptrdiff_t>(std::min(stations.size(), kStationRangePositions)));
    for (auto& ranges : m_ranges)
        ranges.fill(StationRange{});
    m_aoIndex.fill(-1);
    m_doIndex.fill(-1);
    m_nMinAO = m_nMinDO = 10000;
    m_nMaxAO = m_nMaxDO = -1;
}

std::int32_t LinkTables::InsertInputLink(const CRelationshipItem& relation, Log& log)
{
    const auto kind = linkKindOf(relation.m_cDcsKind);
    if (!kind || *kind == LinkAO || *kind == LinkDO)
        return -1;
    LinkTable& t = m_tables[*kind];
    auto& ranges = m_ranges[*kind];
    const std::string name = linkKindName(*kind);
    const std::int32_t station = relation.m_wStation;

    // The search only chooses where the walk starts; the station is recognised by equality.
    const std::size_t start =
        static_cast<std::size_t>(std::lower_bound(m_stations.begin(), m_stations.end(), station) - m_stations.begin());
    std::int32_t pos = -1;
    for (std::size_t p = start; p < m_stations.size(); ++p) {
        // The station's range grows at its end and every later one moves up, empty ones included,
        // so an empty range already marks where its first entry goes. With stations 1, 3, 5,
        // inserting 3 leaves station 5 at first 1, last 0; inserting 1 makes that 2, 1, and an
        // entry for 5 then lands at 2.
        StationRange& r = ranges[p];
        if (m_stations[p] == station && pos < 0) {
            ++r.last;
            pos = r.last;
            if (r.last < r.first)
                r.first = r.last;
        } else if (pos >= 0) {
            ++r.first;
            ++r.last;
        }
    }
    if (pos < 0 || pos > t.count()) {
        log.message("iLstPntIdx>MAXLINKNUM||iLstPntIdx<0||iLstPntIdx>iConnect" + name + "-1");
        return -2;
    }
    if (!t.openAt(pos) || t.count() >= MAXLINKNUM) {
        log.message("iConnect" + name + ">=MAXLINKNUM");
        return -2;
    }
    return pos;
}

std::int32_t LinkTables::InsertOutputLink(CRelationshipItem& relation, Log& log)
{
    const auto kind = linkKindOf(relation.m_cDcsKind);
    if (kind != LinkAO && kind != LinkDO)
        return -1;
    LinkTable& t = m_tables[*kind];
    const std::string name = linkKindName(*kind);
    const std::int32_t number = relation.m_nDcsNumber;
    std::int32_t pos = 0;
    if (t.count() > 0) {
        std::int32_t lo = 0;
        std::int32_t hi = t.count() - 1;
        if (number < t[lo].m_nDcsNumber) {
            pos = 0;
        } else if (number > t[hi].m_nDcsNumber) {
            pos = t.count();
        } else {
            while (true) {
                // The number lies between t[lo] and t[hi] throughout; once they are neighbours, hi
                // is the place. For 40 in 10, 30, 50, 70: mid 1 moves lo to 1, mid 2 moves hi to
                // 2, so pos is 2.
                if (t[lo].m_nDcsNumber == number || t[hi].m_nDcsNumber == number) {
                    relation.m_pLink = &t[t[lo].m_nDcsNumber == number ? lo : hi];
                    return -1;
                }
                if (hi - lo <= 1) {
                    pos = hi;
                    break;
                }
                const std::int32_t mid = lo + (hi - lo) / 2;
                if (t[mid].m_nDcsNumber <= number)
                    lo = mid;
                else
                    hi = mid;
            }
        }
    }
    if (pos < 0 || pos >= MAXLINKNUM || pos > t.count()) {
        log.message("iInsertIndex<0||iInsertIndex>=MAXLINKNUM||iInsertIndex>*pConnectNum");
        return -2;
    }
    if (!t.openAt(pos) || t.count() >= MAXLINKNUM) {
        log.message("iConnect" + name + ">=MAXLINKNUM");
        return -2;
    }
    return pos;
}

std::int32_t LinkTables::findOutput(LinkKind k, std::int32_t number) const
{
    const LinkTable& t = m_tables[k];
    std::int32_t lo = 0;
    std::int32_t hi = t.count() - 1;
    while (lo <= hi) {
        const std::int32_t mid = lo + (hi - lo) / 2;
        if (t[mid].m_nDcsNumber == number)
            return mid;
        if (t[mid].m_nDcsNumber < number)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return -1;
}

LinkEntry* LinkTables::outputEntry(LinkKind k, std::int32_t number)
{
    if (number < 0 || number > MAX_PIONTINDEX)
        return nullptr;
    const auto& index = k == LinkAO ? m_aoIndex : m_doIndex;
    // The slot holds -1 until the index is filled, which gives null even if the table already has
    // the entry.
    const std::int32_t pos = index[static_cast<std::size_t>(number)];
    return pos >= 0 && pos < m_tables[k].count() ? &m_tables[k][pos] : nullptr;
}

} // namespace dcs::simulator
