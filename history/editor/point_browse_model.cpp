// The station database browse dialog's rules.
#include "history/editor/point_browse_model.h"

#include <algorithm>
#include <cstdio>

namespace dcs::history {

namespace {

// Holds the state of a picker that narrows from station to point kind to point. The constructor
// and the station and kind handlers share one path: settle the station, have the allowed kinds and
// m_kind fit it, query the point list through Refill, then choose a row. The order matters because
// Refill reads m_station and m_kind, and a row index means something only for the list it was
// chosen from. The caller's PointBrowseMemory is read while constructing and written only by OnOK,
// so closing without OK leaves the former choice in place.
constexpr int kDI = codeOf(HistoryPointKind::DI);
constexpr int kDO = codeOf(HistoryPointKind::DO);
constexpr int kAM = codeOf(HistoryPointKind::AM);
constexpr int kDM = codeOf(HistoryPointKind::DM);

} // namespace

std::string StationEntryText(std::int32_t station)
{
    if (station >= PointBrowseModel::kExternalStation)
        return "外部数据";
    // Two digits are a minimum, so 9 gives "09"; sixteen bytes hold any 32-bit number with its
    // sign and terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%02d", station);
    return text;
}

PointBrowseModel::PointBrowseModel(const PointDatabase& db, PointBrowseMemory& memory, BrowseMode mode,
                                   std::int32_t presetStation, const std::string& presetName)
    : m_db(db), m_memory(memory), m_mode(mode)
{
    // Numbers are probed upward from 1, so the list is ascending and free of duplicates whatever
    // the order of the nodes: nodes 9 and 3 give "03", "09". The search ends at the largest number
    // or once stationCount() entries are found.
    std::int32_t largest = 0;
    for (const auto& node : db.listNodeProp)
        if (node)
            largest = std::max(largest, node->m_station);
    const auto limit = static_cast<std::size_t>(std::max(db.stationCount(), 0));
    for (std::int32_t n = 1; n <= largest && m_stations.size() < limit; ++n)
        if (db.findStation(n))
            m_stations.push_back({n, StationEntryText(n)});

    // The remembered station wins while the database still has it. A preset above 0 comes next and
    // is taken without a lookup, so it may match no row and leave m_stationIndex at -1.
    if (db.findStation(memory.station))
        m_station = memory.station;
    else if (presetStation > 0)
        m_station = presetStation;
    else if (!m_stations.empty())
        m_station = m_stations.front().station;
    for (std::size_t i = 0; i < m_stations.size(); ++i)
        if (m_stations[i].station == m_station)
            m_stationIndex = static_cast<int>(i);
    // The row was matched by the real number above; only now do stations from 50 up collapse to
    // 50. Station 53 thus keeps its own row while its points are queried as station 50.
    const bool external = m_station >= kExternalStation;
    if (external)
        m_station = kExternalStation;

    m_kind = memory.kind;
    // Without a reset the remembered kind survives if the station allows it.
    SetKindsForStation(external, false);
    Refill();

    const std::string& wanted = presetName.empty() ? memory.name : presetName;
    // The loop runs to the end, so of several points with the same name the last is selected.
    for (std::size_t i = 0; i < m_points.size(); ++i)
        if (m_points[i].name == wanted)
            m_pointIndex = static_cast<int>(i);
    if (m_pointIndex < 0 && !m_points.empty())
        m_pointIndex = 0;
}

// Rebuilds the enabled kinds for the mode and leaves m_kind on an enabled one. With resetKind the
// mode's default is taken even if the current kind would still be allowed; without it, only a kind
// that is no longer enabled is replaced.
void PointBrowseModel::SetKindsForStation(bool external, bool resetKind)
{
    m_enabled.fill(false);
    switch (m_mode) {
    case BrowseMode::SoePoints:
        m_enabled[kDI] = true;
        m_kind = kDI;
        return;
    case BrowseMode::DigitalKinds:
        m_enabled[kDM] = true;
        if (!external)
            m_enabled[kDI] = m_enabled[kDO] = true;
        if (resetKind || !KindEnabled(m_kind))
            m_kind = external ? kDM : kDI;
        return;
    case BrowseMode::AllKinds:
        // An external station keeps only the kinds whose code is kAM or higher.
        for (int k = 0; k < kHistoryPointKindCount; ++k)
            m_enabled[static_cast<std::size_t>(k)] = !external || k >= kAM;
        if (resetKind || !KindEnabled(m_kind))
            m_kind = external ? kAM : codeOf(HistoryPointKind::AI);
        return;
    }
}

std::string PointBrowseModel::Title() const
{
    return m_mode == BrowseMode::SoePoints ? "选择SOE触发条件" : "数据库浏览";
}

std::string PointBrowseModel::KindLabel(int kind) const
{
    if (kind == kDI && m_mode == BrowseMode::SoePoints)
        return "SOE点";
    const auto k = historyKindFromCode(kind);
    return k ? std::string(historyKindLabel(*k)) : "时间量";
}

bool PointBrowseModel::KindEnabled(int kind) const
{
    return kind >= 0 && kind < kHistoryPointKindCount && m_enabled[static_cast<std::size_t>(kind)];
}

std::string PointBrowseModel::Name() const
{
    return m_pointIndex >= 0 ? m_points[static_cast<std::size_t>(m_pointIndex)].name : std::string();
}

std::string PointBrowseModel::Description() const
{
    return m_pointIndex >= 0 ? m_points[static_cast<std::size_t>(m_pointIndex)].desc : std::string();
}

std::int32_t PointBrowseModel::Number() const
{
    return m_pointIndex >= 0 ? m_points[static_cast<std::size_t>(m_pointIndex)].number : 0;
}

void PointBrowseModel::OnStationChange(int entry)
{
    // An entry outside the list changes nothing, so the indexing below stays in range.
    if (entry < 0 || entry >= static_cast<int>(m_stations.size()))
        return;
    m_stationIndex = entry;
    const bool external = m_stations[static_cast<std::size_t>(entry)].station >= kExternalStation;
    m_station = external ? kExternalStation : m_stations[static_cast<std::size_t>(entry)].station;
    SetKindsForStation(external, true);
    if (external && m_mode == BrowseMode::AllKinds)
        m_kind = kAM;
    Refill();
    m_pointIndex = m_points.empty() ? -1 : 0;
}

void PointBrowseModel::OnKindChange(int kind)
{
    if (!KindEnabled(kind))
        return;
    m_kind = kind;
    Refill();
    m_pointIndex = m_points.empty() ? -1 : 0;
}

void PointBrowseModel::OnPointChange(int row)
{
    // Row -1 is accepted and clears the selection; Name() is then empty and Number() 0.
    if (row >= -1 && row < static_cast<int>(m_points.size()))
        m_pointIndex = row;
}

void PointBrowseModel::OnOK()
{
    m_memory.station = m_station;
    m_memory.kind = m_kind;
    m_memory.name = Name();
}

// Replaces the list but leaves m_pointIndex alone, so each caller must choose a row afterwards or
// the index may point past the new list. A kind code that cannot be converted gives an empty list.
void PointBrowseModel::Refill()
{
    const auto kind = historyKindFromCode(m_kind);
    m_points = kind ? StationPoints(m_db, m_station, *kind, m_mode == BrowseMode::SoePoints) : std::vector<StationPointEntry>{};
}

} // namespace dcs::history
