// The spreadsheet operations the report builders call, in the order they call them:
//   Workbooks, Add (a new workbook from the template of a title), Worksheets, Item("sheet1"),
//   Cells, then the cell Item put (text, float or integer at row and column from 1) for every
//   value, then Saved(true) on the workbook and Visible(true) on the application.
// One object serves one report; a failure of an operation throws SpreadsheetError, which ends the
// build.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>

namespace dcs::reports {

// The sheet every report writes.
inline constexpr const char* kReportSheet = "sheet1";

using CellValue = std::variant<std::string, float, std::int32_t>;

class SpreadsheetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ISpreadsheet {
public:
    virtual ~ISpreadsheet() = default;
    // The application's workbook collection.
    virtual void Workbooks() = 0;
    // A new workbook that copies the template of this title.
    virtual void Add(const std::string& templateTitle) = 0;
    // The new workbook's sheet collection, the sheet of that name, and its cells.
    virtual void Worksheets() = 0;
    virtual void Item(const std::string& sheetName) = 0;
    virtual void Cells() = 0;
    // Puts one value into the cell at row and column (from 1).
    virtual void Item(std::int32_t row, std::int32_t column, const CellValue& value) = 0;
    // Saved(true): the workbook is complete (closing it asks nothing).
    virtual void Saved(bool saved) = 0;
    // Visible(true): the report is shown to the user.
    virtual void Visible(bool visible) = 0;
};

} // namespace dcs::reports
