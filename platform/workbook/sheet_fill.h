// Writing values into the XML of one worksheet part: every other byte of the part kept as the
// template has it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace dcs::workbook {

// One value to write: a number or a text (UTF-8), at row and column from 1.
struct FillCell {
    std::int32_t row = 0;
    std::int32_t column = 0;
    std::variant<double, std::string> value;
};

// The sheet part with the cells written: numbers as values and texts as inline strings, in row
// and column order, each keeping the style of the template cell it replaces (else the row's or
// the column's style). The rows that get no value, the cells of the template that are not
// replaced and everything outside the cell table stay byte for byte; the used range grows to
// take the new cells in. Throws WorkbookError naming `fileName` and `part` (the sheet's part name)
// for a part that is not a sheet. Cells outside 1..1048576 and 1..16384 are left out.
std::string fillSheetXml(std::string_view xml, std::vector<FillCell> cells, const std::string& fileName,
                         std::string_view part = "sheet");

} // namespace dcs::workbook
