// The point tree: the DCS input and output points of the document twice, under "按站点分类"
// (station, then kind) and under "按数据类型分类" (kind, then station, points sorted by tag).
// Station items show the station's number and find their points by it; their item data keep the
// station's position in the station list. Selecting a point selects its row in the DCS list.
#pragma once

#include "simulator/editing/editing_context.h"
#include "simulator/editing/list_rows.h"

#include <array>
#include <string>
#include <vector>

namespace dcs::simulator {

class PointTree {
public:
    static constexpr const char* kByStation = "按站点分类";
    static constexpr const char* kByType = "按数据类型分类";
    static const std::array<const char*, 6> kKindTexts; // "AI数据点" ... "DO数据点"

    // An item that is not a point. Points hang under kind items (first top item) and station
    // items (second top item) as positions in the document's list of `pointKind`.
    struct Node {
        int parent = -1;
        std::int32_t data = 0;
        std::string text;
        std::vector<int> children;
        int pointKind = 0;
        std::vector<std::int32_t> points;
    };

    explicit PointTree(EditingContext& context) : m_ctx(context) {}

    void setObserver(RowsObserver* observer) { m_observer = observer; }

    // Rebuilds the tree from the document.
    void OnUpdate();

    const std::vector<int>& topItems() const { return m_top; }
    const Node& node(int id) const { return m_nodes.at(static_cast<std::size_t>(id)); }
    int nodeCount() const { return static_cast<int>(m_nodes.size()); }
    // The tag and the point number of the point at `row` under a node.
    std::string pointText(int parent, int row) const;
    std::int32_t pointNumber(int parent, int row) const;

    // The selection moved to the point at `row` under `parent`: its row in the DCS list selected.
    bool SelectPoint(int parent, int row);

private:
    int add(int parent, std::int32_t data, std::string text);

    EditingContext& m_ctx;
    RowsObserver* m_observer = nullptr;
    std::vector<Node> m_nodes;
    std::vector<int> m_top;
};

} // namespace dcs::simulator
