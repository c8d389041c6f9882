// The colours of the rows of the three lists, from the document's sixteen colours: the fill of an
// unselected row, and of a selected one (darkened, or grey for a row without a link), which is
// written in the highlight text colour.
#pragma once

#include "simulator/editing/item_data.h"
#include "simulator/relations/relationship_item.h"

#include <array>

namespace dcs::simulator {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kUnlinkedSelection = RGB(128, 128, 128);

struct RowColours {
    bool drawn = true;          // false: the row is not drawn at all
    COLORREF fill = kWhite;
    bool highlightText = false; // the text in the highlight text colour (a selected row)
    friend bool operator==(const RowColours&, const RowColours&) = default;
};

using DocumentColours = std::array<COLORREF, 16>;

// A relation row: invalid relations in `invalid`; valid ones by simulator type and DCS kind
// (colours 9 to 16); a row without a relation is not drawn.
RowColours relationRowColours(const DocumentColours& colours, COLORREF invalid, const CRelationshipItem* relation,
                              bool selected);
// A simulator row by its item data: feeding DCS inputs colour 7 (analog) or 8 (digital), written
// by a DCS output 5 or 6, else white.
RowColours simulatorRowColours(const DocumentColours& colours, std::int32_t itemData, bool selected);
// A DCS row with its link mark: AI, RT, TC colour 1, DI 2, AO 3, DO 4; else white.
RowColours dcsRowColours(const DocumentColours& colours, int kindCode, bool mark, bool selected);

} // namespace dcs::simulator
