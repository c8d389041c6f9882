// The point browse dialog's rules.
#include "graphics/model/point_browse.h"

#include <charconv>

namespace dcs::graphics {

namespace {
// Answers the queries of a point picker from the point database: stations, their texts, the points
// of one kind on one station and the kinds a caller may choose. StationText and StationOfText are
// inverses and share this constant, so the special station survives the trip through a list text.
constexpr const char* kExternalDataText = "外部数据";

// The point lists have different record types, so this is a template that needs only the four
// members read here. Null entries are skipped and list order is kept.
template <class List>
void Collect(const List& list, int station, std::vector<BrowsePoint>& out)
{
    for (const auto& p : list)
        if (p && p->m_station == station)
            out.push_back({p->m_station, p->m_pointNumber, p->m_tag, p->m_description});
}
} // namespace

// Repeated stations are kept, unlike in StationChoices.
std::vector<int> StationNumbersOf(const PointDatabase& db)
{
    std::vector<int> out;
    for (const auto& node : db.listNodeProp)
        if (node)
            out.push_back(node->m_station);
    return out;
}

std::string StationText(int station)
{
    return station == kExternalDataStation ? std::string(kExternalDataText) : std::to_string(station);
}

std::optional<int> StationOfText(const std::string& text)
{
    if (text == kExternalDataText)
        return kExternalDataStation;
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be a number: "12a", " 12" and an empty text give nothing, as does a
    // number too large for int.
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return v;
}

std::vector<BrowsePoint> PointsOfKind(const PointDatabase& db, int kind, int station)
{
    std::vector<BrowsePoint> out;
    switch (kind) {
    case point_kind::AI: Collect(db.listDataAI, station, out); break;
    case point_kind::TC: Collect(db.listDataTC, station, out); break;
    case point_kind::RT: Collect(db.listDataRT, station, out); break;
    case point_kind::AO: Collect(db.listDataAO, station, out); break;
    case point_kind::DI: Collect(db.listDataDI, station, out); break;
    case point_kind::DO: Collect(db.listDataDO, station, out); break;
    case point_kind::AM: Collect(db.listDataAM, station, out); break;
    case point_kind::DM: Collect(db.listDataDM, station, out); break;
    case point_kind::TM: Collect(db.listDataTM, station, out); break;
    default: break;
    }
    return out;
}

std::string PointEntryText(const BrowsePoint& p) { return p.tag + " " + p.description; }

std::array<bool, point_kind::kCount> EnabledKinds(int kindFilter, bool outputsOnly, int kind)
{
    std::array<bool, point_kind::kCount> on{};
    on.fill(true);
    // This flag takes precedence, and the kind filter is then ignored. A preset AO switches DO off
    // and the reverse, while any other preset, such as AI, leaves both on.
    if (outputsOnly) {
        on.fill(false);
        on[point_kind::AO] = kind != point_kind::DO;
        on[point_kind::DO] = kind != point_kind::AO;
        return on;
    }
    // TM is in neither list, so it stays enabled under both filters.
    if (kindFilter == kind_filter::Analog)
        for (int k : {point_kind::DI, point_kind::DO, point_kind::DM})
            on[static_cast<std::size_t>(k)] = false;
    if (kindFilter == kind_filter::Digital)
        for (int k : {point_kind::AI, point_kind::RT, point_kind::AO, point_kind::TC, point_kind::AM})
            on[static_cast<std::size_t>(k)] = false;
    return on;
}

} // namespace dcs::graphics
