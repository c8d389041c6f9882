// The simulator point list: the defined points of the simulator host's analog and digital tables,
// one row each, coloured by their link marks. A double-click picks a point for the relation being
// built; a right click shows the relation or relations of a linked point; points the host adds
// while Nexlo runs are appended after each double-click and when the main window is activated.
#pragma once

#include "simulator/editing/editing_context.h"
#include "simulator/editing/item_data.h"
#include "simulator/editing/list_rows.h"
#include "simulator/editing/row_colours.h"

#include <array>
#include <optional>
#include <string>

namespace dcs::simulator {

struct SimulatorRow {
    std::int32_t itemData = 0; // ±index with its link mark
    std::string name;          // the name as listed (19 characters at most)
    bool appended = false;     // appended by growth ("数字量" for a digital point)
};

class SimulatorPointList : public ListRows<SimulatorRow> {
public:
    enum Column { Name, Type, Index, kColumns };
    static const std::array<const char*, kColumns> kHeaders;

    explicit SimulatorPointList(EditingContext& context) : m_ctx(context) {}

    // Every defined point with its link mark; the document's first and last rows of both kinds.
    void OnUpdate();
    // The listing variants: analog points, digital points or both, without link marks.
    void ListAnalogPoints();
    void ListDigitalPoints();
    void ListAllPoints();

    std::string text(int row, int column) const;
    RowColours colours(int row, bool selected) const;

    // The points the host added since the list was filled, appended after the last row of their
    // kind. False when a row could not be inserted.
    bool AppendNewSimulatorPoints();

    // A double-click (row: the row hit, if any): picks the point for the relation list.
    void PickPoint(std::optional<int> row);
    // A right click on a row: the links dialog to open, if the point has more than one relation.
    std::optional<PointLinksRequest> ShowPointLinks(int row);

    // Sets (written or feeding) or clears the link mark of a point's row.
    bool SetSimulatorRowMark(std::int32_t index, char type, bool set, bool written);
    // Selects the first row of this index and type when its name is `name`.
    bool SelectSimulatorPoint(std::int32_t index, char type, const std::string& name);
    // Selects the row of this index and type that carries the feeding mark.
    bool SelectFeedingRow(std::int32_t index, char type);

private:
    void list(bool analog, bool digital, bool marks);
    // The first relation with this simulator point, its row in the relation list selected.
    std::shared_ptr<CRelationshipItem> selectRelationOf(std::int32_t index, char type);

    EditingContext& m_ctx;
};

} // namespace dcs::simulator
