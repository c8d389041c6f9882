// Spreadsheet workbooks as read by the programs: Office Open XML workbooks (".xlsx", ".xltx") and
// old binary workbooks (".xls", ".xlt"; BIFF5 and BIFF8), told apart by their first bytes; their sheets by position
// or by name, and their cells by row and column (both from 1).
#pragma once

#include "platform/bytes/bytes.h"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace dcs::workbook {

// A file that cannot be read or written as a workbook; the text names the file and the reason.
class WorkbookError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The limits on outside files: the uncompressed size of one part and the number of parts.
constexpr std::uint64_t kMaxPartBytes = 64ull << 20;
constexpr std::uint64_t kMaxParts = 10000;
// The limit on what is built from one workbook: the text of its cells and shared strings, and
// kCellShareBytes for each of them (a shared string counts again in every cell that shows it); its
// sheets' names, and kSheetShareBytes for each sheet.
constexpr std::uint64_t kMaxCellBytes = 2 * kMaxPartBytes;
constexpr std::uint64_t kCellShareBytes = 64;
constexpr std::uint64_t kSheetShareBytes = 1024;
// The limit on the XML inflated for one workbook, all the parts read (a part read twice counts
// twice), so that a small archive cannot keep a reader busy for minutes.
constexpr std::uint64_t kMaxInflatedBytes = 4 * kMaxPartBytes;
// The limit on the nesting of the elements of one XML part. Spreadsheet writers nest a few levels;
// the parser keeps a frame for every open element, so that a file of 63 KB nesting 9,000,000
// elements took 1.27 GB.
constexpr int kMaxXmlDepth = 64;

enum class CellKind { Empty, Text, Value, Error };

// One cell: text (shared, inline and formula strings) in UTF-8; any other value (number, date,
// boolean) with its number (a date as its serial day number, a boolean as 0 or 1).
struct Cell {
    CellKind kind = CellKind::Empty;
    std::string text;
    double number = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};

class Sheet {
public:
    explicit Sheet(std::string name = {}) : m_name(std::move(name)) {}
    const std::string& name() const { return m_name; }
    // An empty cell outside the sheet (also for row or column below 1).
    const Cell& cell(std::int32_t row, std::int32_t column) const;
    // The last row and column that hold a cell.
    std::int32_t lastRow() const { return m_lastRow; }
    std::int32_t lastColumn() const { return m_lastColumn; }

    void set(std::int32_t row, std::int32_t column, Cell cell);

private:
    static std::uint64_t key(std::int32_t row, std::int32_t column)
    {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(row)) << 32) | static_cast<std::uint32_t>(column);
    }
    std::string m_name;
    std::unordered_map<std::uint64_t, Cell> m_cells;
    std::int32_t m_lastRow = 0;
    std::int32_t m_lastColumn = 0;
};

enum class WorkbookForm { Binary, OpenXml, Unknown };

// The form told by the first bytes: D0 CF 11 E0 binary, "PK" 03 04 Office Open XML.
WorkbookForm formOf(ByteView head);
WorkbookForm formOfFile(const std::filesystem::path& file);

class Workbook {
public:
    std::vector<Sheet> sheets;
    // By position from 0, or by name with letter case ignored; null when there is none.
    const Sheet* sheet(std::size_t index) const { return index < sheets.size() ? &sheets[index] : nullptr; }
    const Sheet* sheet(std::string_view name) const;
};

// What is read of a workbook.
struct ReadOptions {
    // Only the first sheet, for a caller that uses no other: the others are neither read nor kept
    // (their entries still count against the limit).
    bool firstSheetOnly = false;
    // The limits (lower in the fuzz targets, so that small inputs reach the refusals).
    std::uint64_t maxCellBytes = kMaxCellBytes;
    std::uint64_t maxInflatedBytes = kMaxInflatedBytes;
};

// Reads a workbook, every sheet unless `options` say otherwise. Throws WorkbookError naming the
// file for a file that is not a workbook, damaged, or beyond the limits.
Workbook openWorkbook(const std::filesystem::path& file, const ReadOptions& options = {});
// The same from bytes in memory; `name` stands for the file in messages.
Workbook openWorkbookBytes(ByteView data, const std::string& name, const ReadOptions& options = {});

// The parts of the readers (called by the two above).
Workbook readOpenXmlWorkbook(ByteView data, const std::string& name, const ReadOptions& options = {});
Workbook readBinaryWorkbook(ByteView data, const std::string& name, const ReadOptions& options = {});

// The largest row and column of a sheet.
constexpr std::int32_t kMaxRow = 1048576;
constexpr std::int32_t kMaxColumn = 16384;

// Throws the WorkbookError of a file that cannot be read, for a reason.
[[noreturn]] void failReading(const std::string& file, const std::string& reason);

// "B12" -> row 12, column 2; false when it is not such a reference within the sheet's bounds.
bool parseCellReference(std::string_view reference, std::int32_t& row, std::int32_t& column);

// The serial day number (days since 1899-12-30, the time of day as its fraction) of a date.
double serialOfDate(int year, int month, int day, int hour = 0, int minute = 0, double second = 0);

// "A1" style: the column number of the letters (1 for "A"), 0 when there are none or too many.
std::int32_t columnOfLetters(std::string_view letters);
std::string lettersOfColumn(std::int32_t column);

// ASCII letter case ignored (names of sheets and files).
bool equalsIgnoringCase(std::string_view a, std::string_view b);

} // namespace dcs::workbook
