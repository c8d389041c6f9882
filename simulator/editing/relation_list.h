// The relation list: one row per relation of the document, where relations are made, changed and
// deleted. The two point lists hand a picked point to LinkPoint, which fills the relation, keeps
// the direction rules and books the links on the DCS records, the simulator link arrays and the
// rows of both point lists. Rows look their relation up through the document's list (they hold
// no pointer that outlives it); a relation whose simulator point is not defined keeps a row with
// only its name, after the filled rows, which is not drawn.
#pragma once

#include "simulator/editing/editing_context.h"
#include "simulator/editing/list_rows.h"
#include "simulator/editing/row_colours.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace dcs::simulator {

struct RelationRow {
    std::weak_ptr<CRelationshipItem> relation; // empty: the row keeps only its simulator name
    std::string name;                          // that name
    std::string value = "0";                   // column 5, written by the exchange
};

class RelationList : public ListRows<RelationRow> {
public:
    enum Column { SimName, SimType, Direction, DcsName, DcsType, Value, kColumns };
    static const std::array<const char*, kColumns> kHeaders;

    explicit RelationList(EditingContext& context) : m_ctx(context) {}

    // Refills the rows from the document.
    void OnUpdate();

    std::string text(int row, int column) const;
    // The row's relation, or null for a row that keeps only its name (or whose relation is gone).
    std::shared_ptr<CRelationshipItem> relationAt(int row) const;
    // The first row that holds the relation, or -1.
    int rowOf(const CRelationshipItem* relation) const;
    RowColours colours(int row, bool selected) const;
    // The exchange's current value in column 5.
    void setValue(int row, std::string value);

    // The link operation: side 'l' a DCS point (number, kind letter), side 's' a simulator point
    // (index, 'A' or 'D'). False when nothing was done.
    bool LinkPoint(const std::string& name, std::int32_t number, char kind, char side);
    // Deletes the relation of a row (modify state), releasing its links.
    bool DeleteRelation(int row);
    // Selects the row of a valid relation and brings it into view.
    bool SelectRelation(const CRelationshipItem* relation);
    bool SelectRow(int row);
    // Selects the row of the first valid relation that `match` accepts; that relation, or null.
    std::shared_ptr<CRelationshipItem> selectFirstValid(const std::function<bool(const CRelationshipItem&)>& match);
    // A right click on a row: its DCS point and its simulator point selected in their lists.
    void ShowRelationPoints(int row);

    // The edit state changes; leaving the new state with one side of a relation picked drops
    // that unfinished relation and its row.
    void setEditState(EditState state);

    // In-place editing. The cell a left click opens an edit on: `row` the row hit (none when the
    // click is below the rows), `below` when the click lies in the empty slot just below the last
    // row, `column` the column hit; `open` the cell being edited now.
    struct EditCell {
        int row = -1;
        int column = -1;
        bool below = false;
        friend bool operator==(const EditCell&, const EditCell&) = default;
    };
    std::optional<EditCell> editCellForClick(std::optional<int> row, bool below, int column,
                                             const std::optional<EditCell>& open) const;
    // Where a typed name is picked when the edit ends: column 0 in the simulator list, any other
    // in the DCS list; the first row whose column 0 text is the name. Nothing for an empty text
    // or a name not listed.
    struct EditTarget {
        bool simulatorList = false;
        int row = -1;
        friend bool operator==(const EditTarget&, const EditTarget&) = default;
    };
    std::optional<EditTarget> editTarget(int column, const std::string& typed) const;

    std::int32_t m_bSimPicked = 0;
    std::int32_t m_bDcsPicked = 0;

private:
    // The values of a relation that the bookkeeping reads.
    struct Link {
        char dcsKind = 0;
        std::int32_t dcsNumber = -1;
        char simType = 0;
        std::int32_t simIndex = -1;
        char direction = 0;
    };
    static Link linkOf(const CRelationshipItem& r);
    bool conflicts(const Link& link) const;
    bool passesLinkRules(const Link& link) const;
    // Undoes the bookkeeping of a link; with `report`, a DCS point without its mark gives the
    // bookkeeping message and stays as it is.
    void release(const Link& link, bool report);
    void book(const Link& link);
    int ensureRow(const std::shared_ptr<CRelationshipItem>& relation);

    EditingContext& m_ctx;
};

// A relation is unfinished while its DCS number is below 0 or its simulator index not above 0.
bool isUnfinished(const CRelationshipItem& relation);

} // namespace dcs::simulator
