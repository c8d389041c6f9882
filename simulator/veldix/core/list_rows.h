// What the link's list shows of a relation entry: the nine column headers, the row's texts, its
// normal and selected fills, the colour legend's rows, and the column widths for a client width.
#pragma once

#include "simulator/veldix/core/relation_array.h"

#include <array>
#include <cstdint>
#include <string>

namespace dcs::veldix {

inline constexpr int kListColumns = 9;
inline constexpr int kValueColumn = 7;
inline constexpr int kSimNameColumn = 2;
inline constexpr int kDcsNameColumn = 4;
extern const std::array<const char*, kListColumns> kColumnHeaders;

struct RowColour {
    int r = 0, g = 0, b = 0;
    friend bool operator==(const RowColour&, const RowColour&) = default;
};

struct RowFill {
    RowColour normal;
    RowColour selected;
    friend bool operator==(const RowFill&, const RowFill&) = default;
};

// The texts of the columns of row `row`; the value column is left empty (the exchange fills it).
std::array<std::string, kListColumns> RelationRowTexts(const RelationRecord& entry, int row);
// The fills of an entry's row: the first matching of invalid, command word, and the four kinds.
RowFill RelationRowFill(const RelationRecord& entry);

// The colour legend (dialog 134): six rows of a text and its colour.
struct LegendRow {
    const char* text;
    RowColour colour;
};
extern const std::array<LegendRow, 6> kLegendRows;
inline constexpr RowColour kLegendTextFill{200, 200, 200};

// Column widths for client width `w`: W/24; W/16 for columns 1, 5, 6, 7; W/8 for 2, 3, 4; the
// rest of W for column 8; each at least 1.5 times its header text's width.
std::array<int, kListColumns> ColumnWidths(int w, const std::array<int, kListColumns>& headerTextWidths);

} // namespace dcs::veldix
