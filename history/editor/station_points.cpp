// Point lookups in the station database for the history configuration editor.
#include "history/editor/station_points.h"

namespace dcs::history {

namespace {

// Calls f(list) with the point list of the kind.
template <class F>
void withList(const PointDatabase& db, HistoryPointKind kind, F&& f)
{
    // Each list has its own point type, so f must be generic. A kind outside these cases calls
    // nothing, and the caller's result keeps its defaults.
    switch (kind) {
    case HistoryPointKind::AI: f(db.listDataAI); return;
    case HistoryPointKind::RT: f(db.listDataRT); return;
    case HistoryPointKind::TC: f(db.listDataTC); return;
    case HistoryPointKind::AO: f(db.listDataAO); return;
    case HistoryPointKind::DI: f(db.listDataDI); return;
    case HistoryPointKind::DO: f(db.listDataDO); return;
    case HistoryPointKind::AM: f(db.listDataAM); return;
    case HistoryPointKind::DM: f(db.listDataDM); return;
    }
}

template <class T>
concept HasChannel = requires(const T& p) {
    p.m_cardNumber;
    p.m_word1;
};

} // namespace

bool IsSoePoint(const CDataDI& point) { return point.m_word4 != 0; }

StationPointLookup LookupStationPoint(const PointDatabase& db, std::string_view name)
{
    StationPointLookup result;
    // The kind codes are the search order, and the first hit ends the loop. A name used by both an
    // RT and a DO point therefore gives the RT point.
    for (std::int32_t code = 0; code < kHistoryPointKindCount && !result.found(); ++code) {
        const auto kind = static_cast<HistoryPointKind>(code);
        withList(db, kind, [&](const auto& list) {
            for (const auto& p : list) {
                if (!p || p->m_tag != name)
                    continue;
                result.kind = code;
                result.desc = p->m_description;
                result.station = p->m_station;
                result.number = p->m_pointNumber;
                // Decided at compile time, because a point type without these members could not
                // compile the assignments below.
                if constexpr (HasChannel<std::decay_t<decltype(*p)>>) {
                    // Tested by kind as well, so AM and DM points keep card and channel 0 even if
                    // their type has the members.
                    if (kind != HistoryPointKind::AM && kind != HistoryPointKind::DM) {
                        result.card = p->m_cardNumber;
                        result.channel = p->m_word1;
                    }
                }
                // Leaves only the lambda; the outer loop stops because found() is now true.
                return;
            }
        });
    }
    return result;
}

std::vector<StationPointEntry> StationPoints(const PointDatabase& db, std::int32_t station, HistoryPointKind kind,
                                             bool soeOnly)
{
    std::vector<StationPointEntry> points;
    withList(db, kind, [&](const auto& list) {
        for (const auto& p : list) {
            if (!p || p->m_station != station)
                continue;
            // Only DI points carry the SOE mark, so for other kinds soeOnly has no effect.
            if constexpr (std::is_same_v<std::decay_t<decltype(*p)>, CDataDI>) {
                if (soeOnly && !IsSoePoint(*p))
                    continue;
            }
            points.push_back({p->m_tag, p->m_description, p->m_pointNumber});
        }
    });
    return points;
}

} // namespace dcs::history
