// The point tree: building it from the document and selecting a point.
#include "simulator/editing/point_tree.h"
#include "simulator/editing/dcs_point_list.h"
#include "simulator/editing/item_data.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

namespace dcs::simulator {

// Builds a two-way index of the document's DCS points and turns a pick in it into a selection in
// the DCS list. OnUpdate groups each kind's points by station once, then hangs them under both top
// items as positions in the document's lists, not as copies. Texts and numbers are read through
// these positions on demand, so the tree has to be rebuilt whenever those lists or the station
// list change. SelectPoint goes from the parent's item data to a kind, and from the position to a
// point number.
const std::array<const char*, 6> PointTree::kKindTexts = {"AI数据点", "DI数据点", "RT数据点",
                                                          "TC数据点", "AO数据点", "DO数据点"};

namespace {

std::string stationText(std::int32_t station)
{
    char text[24];
    std::snprintf(text, sizeof text, "%d站", static_cast<int>(station));
    return text;
}

// The list positions of the points of one kind, by station number, in list order.
using StationPoints = std::unordered_map<std::int32_t, std::vector<std::int32_t>>;

template <class List>
StationPoints byStation(const List& list)
{
    StationPoints points;
    std::int32_t position = 0;
    for (const auto& p : list) {
        // A null entry is left out but still counted, so what is stored remains a position in the
        // document's own list: {p, null, q} gives 0 and 2.
        if (p)
            points[p->m_station].push_back(position);
        ++position;
    }
    return points;
}

} // namespace

int PointTree::add(int parent, std::int32_t data, std::string text)
{
    // The id is the index in m_nodes, and nodes are only appended until the next OnUpdate, so an
    // id survives a reallocation of the vector where a reference to a node would not.
    const int id = static_cast<int>(m_nodes.size());
    Node node;
    node.parent = parent;
    node.data = data;
    node.text = std::move(text);
    m_nodes.push_back(std::move(node));
    if (parent >= 0)
        m_nodes[static_cast<std::size_t>(parent)].children.push_back(id);
    else
        m_top.push_back(id);
    return id;
}

void PointTree::OnUpdate()
{
    if (m_observer)
        m_observer->beginReset();
    m_nodes.clear();
    m_top.clear();
    const CNexloDoc& doc = m_ctx.doc;
    const std::vector<std::int32_t>& stations = doc.m_stations.g_stationNumbers;
    const int n = static_cast<int>(stations.size());
    const std::array<StationPoints, 6> points = {byStation(doc.m_listAI), byStation(doc.m_listDI),
                                                 byStation(doc.m_listRT), byStation(doc.m_listTC),
                                                 byStation(doc.m_listAO), byStation(doc.m_listDO)};
    // Takes the kind code 1..6. A station without points of that kind gets an empty list, and its
    // item is added all the same.
    const auto pointsOf = [&points](int kind, std::int32_t station) {
        const StationPoints& of = points[static_cast<std::size_t>(kind - 1)];
        const auto it = of.find(station);
        return it == of.end() ? std::vector<std::int32_t>() : it->second;
    };

    const int first = add(-1, kTreeTopData, kByStation);
    for (int s = 1; s <= n; ++s) {
        const std::int32_t station = stations[static_cast<std::size_t>(s - 1)];
        const int stationItem = add(first, treeStationData(s), stationText(station));
        for (int k = kKindAI; k <= kKindDO; ++k) {
            const int kindItem = add(stationItem, treeKindData(s, k), kKindTexts[static_cast<std::size_t>(k - 1)]);
            m_nodes[static_cast<std::size_t>(kindItem)].pointKind = k;
            m_nodes[static_cast<std::size_t>(kindItem)].points = pointsOf(k, station);
        }
    }

    // Data 0, here and on the kind items below, lies in neither range of treeKindOfParent, so no
    // kind can be derived from these items.
    const int second = add(-1, 0, kByType);
    for (int k = 0; k < 6; ++k) {
        const int kindItem = add(second, 0, kKindTexts[static_cast<std::size_t>(k)]);
        for (int s = 1; s <= n; ++s) {
            const std::int32_t station = stations[static_cast<std::size_t>(s - 1)];
            const int stationItem = add(kindItem, treeTypeStationData(n, k, s), stationText(station));
            std::vector<std::int32_t> sorted = pointsOf(k + 1, station);
            // The records are dereferenced without a test, which relies on byStation having
            // dropped the null entries. Points with equal tags keep their list order.
            std::stable_sort(sorted.begin(), sorted.end(), [&](std::int32_t a, std::int32_t b) {
                return *dcsRecordAt(doc, k + 1, a)->tag < *dcsRecordAt(doc, k + 1, b)->tag;
            });
            m_nodes[static_cast<std::size_t>(stationItem)].pointKind = k + 1;
            m_nodes[static_cast<std::size_t>(stationItem)].points = std::move(sorted);
        }
    }
    if (m_observer)
        m_observer->endReset();
}

std::string PointTree::pointText(int parent, int row) const
{
    const Node& g = node(parent);
    if (row < 0 || static_cast<std::size_t>(row) >= g.points.size())
        return {};
    const auto record = dcsRecordAt(m_ctx.doc, g.pointKind, g.points[static_cast<std::size_t>(row)]);
    return record ? *record->tag : std::string();
}

std::int32_t PointTree::pointNumber(int parent, int row) const
{
    const Node& g = node(parent);
    // A missing row or record gives 0, which does not tell the caller that anything was missing;
    // SelectPoint therefore checks the row before it asks.
    if (row < 0 || static_cast<std::size_t>(row) >= g.points.size())
        return 0;
    const auto record = dcsRecordAt(m_ctx.doc, g.pointKind, g.points[static_cast<std::size_t>(row)]);
    return record ? record->number : 0;
}

bool PointTree::SelectPoint(int parent, int row)
{
    if (parent < 0 || parent >= nodeCount() || row < 0 ||
        static_cast<std::size_t>(row) >= node(parent).points.size())
        return false;
    const int n = static_cast<int>(m_ctx.doc.m_stations.g_stationNumbers.size());
    // The station count must be the one the tree was built with, because the encoding depends on
    // it: -146 means kind 3 with three stations but kind 6 with four.
    const std::optional<int> kind = treeKindOfParent(node(parent).data, n);
    if (!kind) {
        m_ctx.message("在由itemdata判断点类型时出错!");
        return false;
    }
    DcsPointList& dcs = *m_ctx.dcsPoints;
    if (!dcs.empty() && dcs.selectKindNumber(*kind, pointNumber(parent, row)))
        return true;
    m_ctx.message("在列表视里没找到该点");
    return false;
}

} // namespace dcs::simulator
