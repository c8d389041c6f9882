// Reading, sorting and searching the point table.
#include "gateways/qv_xdb/core/point_table.h"

#include "platform/text/text.h"
#include "pointdb/point_database.h"

#include <algorithm>

namespace dcs::qvxdb {

// Builds the table that turns a tag into a point. Loading appends the database's lists one after
// another, sorting then orders them by tag, and look-ups search that order by halves, so sorting
// must come between loading or assigning and the first look-up. Indexes handed out are places in
// the sorted table and hold only until it is sorted, reloaded or released.
std::string pointName(std::string_view utf8Tag) { return utf8ToGbk(utf8Tag); }

bool PointTable::ReadPointTable(const std::filesystem::path& file, std::string* error)
{
    // Emptying first means that a failed load leaves no entries of an earlier file behind.
    Release();
    PointDatabase db;
    const LoadResult r = loadPointDatabaseFile(db, file, LoadOptions{.markerHeader = true});
    if (!r.ok()) {
        if (error)
            *error = r.message;
        return false;
    }
    for (const auto& node : db.listNodeProp)
        if (node)
            m_broadcastBase = node->m_address;
    // Each station overwrites the one before, so running this loop second lets operator stations
    // win over process stations.
    for (const auto& node : db.listOSNodeProp)
        if (node)
            m_broadcastBase = node->m_address;

    std::size_t total = 0;
    db.forEachList([&total](const auto& list) { total += list.GetCount(); });
    m_entries.reserve(total);
    auto take = [this](const auto& list, PointKind kind) {
        std::int32_t ordinal = 0;
        for (const auto& p : list) {
            if (p)
                m_entries.push_back({pointName(p->m_tag), p->m_pointNumber, kind, ordinal});
            // An empty place still counts: in a list of point, null, point the ordinals are 0 and
            // 2, which keeps them in step with the records in the live-value memory.
            ++ordinal;
        }
    };
    // The order of these calls decides which entry comes first among equal tags of different
    // lists, because the sort is stable.
    take(db.listDataAI, PointKind::AI);
    take(db.listDataRT, PointKind::RT);
    take(db.listDataTC, PointKind::TC);
    take(db.listDataAO, PointKind::AO);
    take(db.listDataDI, PointKind::DI);
    take(db.listDataDO, PointKind::DO);
    take(db.listDataAM, PointKind::AM);
    take(db.listDataDM, PointKind::DM);
    take(db.listDataTM, PointKind::TM);
    return true;
}

void PointTable::SortPointTable()
{
    std::stable_sort(m_entries.begin(), m_entries.end(), [](const PointTableEntry& a, const PointTableEntry& b) {
        return a.name < b.name; // char_traits<char> compares as unsigned bytes
    });
}

std::string_view trimmedName(std::string_view name)
{
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = name.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return name.substr(first, name.find_last_not_of(kBlanks) - first + 1);
}

PointMatch PointTable::MatchPoint(std::string_view name) const
{
    name = trimmedName(name);
    if (name.empty())
        return {};
    // Tags that begin with the name follow one another in the sorted table, the equal one first.
    const auto begin = std::lower_bound(m_entries.begin(), m_entries.end(), name,
                                        [](const PointTableEntry& e, std::string_view n) { return e.name < n; });
    // With the tags "LAB10AP001" and "LAB10AP002", the 8-byte name "LAB10AP0" matches both and
    // gives a count of 2, while the shorter "LAB10AP" matches neither.
    const bool prefix = name.size() == kShortNameSize;
    const auto end = std::find_if(begin, m_entries.end(), [&](const PointTableEntry& e) {
        return prefix ? !e.name.starts_with(name) : e.name != name;
    });
    if (begin == end)
        return {};
    return {static_cast<int>(begin - m_entries.begin()), static_cast<std::size_t>(end - begin)};
}

int PointTable::FindPoint(std::string_view name) const
{
    const PointMatch m = MatchPoint(name);
    return m.count == 1 ? m.first : -1;
}

void PointTable::Release()
{
    m_entries.clear();
    m_entries.shrink_to_fit();
    m_broadcastBase.clear();
}

// The entries are stored in the order given, so SortPointTable has to follow before any look-up.
void PointTable::assign(std::vector<PointTableEntry> entries, std::string broadcastBase)
{
    m_entries = std::move(entries);
    m_broadcastBase = std::move(broadcastBase);
}

} // namespace dcs::qvxdb
