// The DCS point list: the AI, DI, RT, TC, DO and AO points of the document, one row each, coloured
// by their link marks. A double-click picks a point for the relation being built; a right click
// shows the relation or relations of a linked point. A row keeps its kind, mark and point number
// apart (any number shows and is found) and its record's position in the document's list of its
// kind, through which its texts are read.
#pragma once

#include "simulator/editing/editing_context.h"
#include "simulator/editing/item_data.h"
#include "simulator/editing/list_rows.h"
#include "simulator/editing/row_colours.h"

#include <array>
#include <optional>
#include <string>

namespace dcs::simulator {

struct DcsRow {
    int kind = kKindNone;       // kind code 1..6
    bool mark = false;          // link mark
    std::int32_t number = 0;    // point number
    std::int32_t position = -1; // the record's position in the document's list of its kind

    // The item data word of the row (kind code, mark and the point number's low bits).
    std::int32_t itemData() const { return dcsItemData(kind, mark, number); }
};

class DcsPointList : public ListRows<DcsRow> {
public:
    enum Column { Tag, Type, Station, Description, kColumns };
    static const std::array<const char*, kColumns> kHeaders;

    explicit DcsPointList(EditingContext& context) : m_ctx(context) {}

    // Every AI, DI, RT, TC, DO and AO point in this order; the document's first and last rows.
    void OnUpdate();

    std::string text(int row, int column) const;
    RowColours colours(int row, bool selected) const;

    // A double-click: picks the selected row's point (the hit row when none is selected).
    void PickPoint(std::optional<int> hit);
    // A right click on a row: the links dialog to open, if the point feeds several simulator points.
    std::optional<PointLinksRequest> ShowPointLinks(int row);

    bool SetDcsRowMark(std::int32_t number, char kind, bool set);
    // Selects the row of a point; "在KR7700数据点表里没找到该点" when there is none.
    bool SelectDcsPoint(std::int32_t number, char kind);
    // The same selection with the tree's message: type codes 1 AO, 2 DO, 3 AI, 4 DI, 5 RT, 6 TC.
    bool LocateDcsPoint(std::int32_t number, int typeCode);
    // Selects the first row of this kind code and number, without a message.
    bool selectKindNumber(int kind, std::int32_t number);
    // The first row of this kind code and number, or -1.
    int rowOf(int kind, std::int32_t number) const;

private:
    std::shared_ptr<CRelationshipItem> selectRelationOf(std::int32_t number, char kind);

    EditingContext& m_ctx;
};

// The record at a position of the document's list of a kind code, seen through the fields the
// lists show; null outside the list.
struct DcsRecordView {
    const std::string* tag = nullptr;
    const std::string* description = nullptr;
    std::int32_t number = 0;
    std::int32_t station = 0;
};
std::optional<DcsRecordView> dcsRecordAt(const DcsPointLists& lists, int kind, std::int32_t position);

} // namespace dcs::simulator
