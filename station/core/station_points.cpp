// The station's point lists.
#include "station/core/station_points.h"

#include <algorithm>

namespace dcs::station {

namespace {

// Rebuilds one kind's list from the database; the live members start from their defaults again, so
// values of an earlier load are lost.
template <class List>
void take(std::vector<StationPoint>& out, const List& list)
{
    out.clear();
    out.reserve(list.GetCount());
    // A null record still gets an entry, with number and station 0, because leaving it out would
    // shift every later entry away from its record.
    for (const auto& p : list)
        out.push_back(StationPoint{p ? p->m_pointNumber : 0, p ? p->m_station : 0, {}});
}

} // namespace

void StationPoints::Load(const PointDatabase& db)
{
    take(m_kinds[index(PointKind::AI)], db.listDataAI);
    take(m_kinds[index(PointKind::TC)], db.listDataTC);
    take(m_kinds[index(PointKind::RT)], db.listDataRT);
    take(m_kinds[index(PointKind::AO)], db.listDataAO);
    take(m_kinds[index(PointKind::DI)], db.listDataDI);
    take(m_kinds[index(PointKind::DO)], db.listDataDO);
    take(m_kinds[index(PointKind::AM)], db.listDataAM);
    take(m_kinds[index(PointKind::DM)], db.listDataDM);
    take(m_kinds[index(PointKind::TM)], db.listDataTM);
}

void StationPoints::Clear()
{
    for (auto& k : m_kinds)
        k.clear();
}

StationPoint* StationPoints::Find(PointKind kind, std::int32_t pointNumber)
{
    auto& list = m_kinds[index(kind)];
    // A linear search, so the first of duplicate numbers wins. The pointer returned points into
    // the vector and must not be kept across Load or Clear.
    const auto it = std::find_if(list.begin(), list.end(), [&](const StationPoint& p) { return p.pointNumber == pointNumber; });
    return it == list.end() ? nullptr : &*it;
}

const StationPoint* StationPoints::Find(PointKind kind, std::int32_t pointNumber) const
{
    // The cast is sound because the other overload only searches and changes nothing.
    return const_cast<StationPoints*>(this)->Find(kind, pointNumber);
}

std::optional<PointKind> StationPoints::KindOf(int kind)
{
    if (kind < 0 || kind >= static_cast<int>(kPointKinds))
        return std::nullopt;
    return static_cast<PointKind>(kind);
}

} // namespace dcs::station
