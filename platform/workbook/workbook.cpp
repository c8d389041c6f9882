// Workbooks, sheets and cells; opening a workbook by its first bytes.
#include "platform/workbook/workbook.h"
#include "platform/file/file.h"

#include <array>
#include <charconv>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace dcs::workbook {

namespace {
// Sheet::cell returns a reference, so "no cell" needs an object that outlives the call; all sheets
// share this one.
const Cell kEmpty;
} // namespace

void failReading(const std::string& file, const std::string& reason)
{
    throw WorkbookError("文件“" + file + "”无法读取: " + reason);
}

// Letters up to the first other character give the column, and all the rest must be the row: "B12"
// gives 2 and 12, while "B", "12", "B0" and "B12x" fail. The outputs may have been changed even
// when it returns false.
bool parseCellReference(std::string_view ref, std::int32_t& row, std::int32_t& column)
{
    std::size_t i = 0;
    while (i < ref.size() && std::isalpha(static_cast<unsigned char>(ref[i])))
        ++i;
    column = columnOfLetters(ref.substr(0, i));
    if (column == 0 || i == ref.size())
        return false;
    const auto [end, ec] = std::from_chars(ref.data() + i, ref.data() + ref.size(), row);
    return ec == std::errc() && end == ref.data() + ref.size() && row >= 1 && row <= kMaxRow;
}

// The year is taken to begin in March, so that a leap day comes last and shifts no later month.
// For 2024-03-01: era 5, year 24 of the era, day 0 of the year, so 8766 days into the era and
// 19783 from 1970, giving 45352. Month and day are not checked.
double serialOfDate(int year, int month, int day, int hour, int minute, double second)
{
    // Days from the civil date (proleptic Gregorian), then from 1970-01-01 to 1899-12-30.
    const int y = year - (month <= 2);
    // Division in C++ rounds toward zero; the - 399 makes it round down for negative years.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const long days = static_cast<long>(era) * 146097 + doe - 719468;
    return static_cast<double>(days + 25569) + (hour * 3600 + minute * 60 + second) / 86400.0;
}

const Cell& Sheet::cell(std::int32_t row, std::int32_t column) const
{
    if (row < 1 || column < 1)
        return kEmpty;
    const auto at = m_cells.find(key(row, column));
    return at == m_cells.end() ? kEmpty : at->second;
}

void Sheet::set(std::int32_t row, std::int32_t column, Cell cell)
{
    if (row < 1 || column < 1)
        return;
    // An empty cell is stored as no cell, so it takes no room and does not move the last row or
    // column.
    if (cell.kind == CellKind::Empty) {
        m_cells.erase(key(row, column));
        return;
    }
    m_cells[key(row, column)] = std::move(cell);
    m_lastRow = std::max(m_lastRow, row);
    m_lastColumn = std::max(m_lastColumn, column);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        // Only ASCII bytes are folded; the bytes of other UTF-8 characters must match exactly.
        if (x != y && !(x < 0x80 && y < 0x80 && std::tolower(x) == std::tolower(y)))
            return false;
    }
    return true;
}

const Sheet* Workbook::sheet(std::string_view name) const
{
    // The first match wins. The pointer leads into `sheets` and is good only until that vector
    // changes.
    for (const Sheet& s : sheets)
        if (equalsIgnoringCase(s.name(), name))
            return &s;
    return nullptr;
}

WorkbookForm formOf(ByteView head)
{
    static constexpr std::array<std::uint8_t, 4> binary{0xD0, 0xCF, 0x11, 0xE0};
    static constexpr std::array<std::uint8_t, 4> zip{'P', 'K', 3, 4};
    if (head.size() >= 4 && std::memcmp(head.data(), binary.data(), 4) == 0)
        return WorkbookForm::Binary;
    if (head.size() >= 4 && std::memcmp(head.data(), zip.data(), 4) == 0)
        return WorkbookForm::OpenXml;
    return WorkbookForm::Unknown;
}

WorkbookForm formOfFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::array<std::uint8_t, 4> head{};
    // A file that is missing, unreadable or shorter than 4 bytes ends up here as Unknown, without
    // an exception.
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size()))
        return WorkbookForm::Unknown;
    return formOf(head);
}

Workbook openWorkbook(const std::filesystem::path& file, const ReadOptions& options)
{
    const std::string name = file.string();
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec)
        throw WorkbookError("文件“" + name + "”无法读取: " + ec.message());
    // Checked before reading, so that an oversized file is never loaded; exactly 64 MiB still
    // passes. openWorkbookBytes itself makes no such check.
    if (size > kMaxPartBytes)
        throw WorkbookError("文件“" + name + "”无法读取: 文件超过64 MiB");
    Bytes data;
    // Turns whatever reading throws into a WorkbookError, so that callers have one type to catch
    // and the message names the file.
    try {
        data = readFile(file);
    } catch (const std::exception& e) {
        throw WorkbookError("文件“" + name + "”无法读取: " + e.what());
    }
    return openWorkbookBytes(data, name, options);
}

Workbook openWorkbookBytes(ByteView data, const std::string& name, const ReadOptions& options)
{
    switch (formOf(data)) {
    case WorkbookForm::OpenXml:
        return readOpenXmlWorkbook(data, name, options);
    case WorkbookForm::Binary:
        return readBinaryWorkbook(data, name, options);
    case WorkbookForm::Unknown:
        break;
    }
    throw WorkbookError("文件“" + name + "”无法读取: 不是电子表格工作簿");
}

std::int32_t columnOfLetters(std::string_view letters)
{
    // Three letters reach at most 18278, so the sum cannot overflow.
    if (letters.empty() || letters.size() > 3)
        return 0;
    std::int32_t column = 0;
    for (char c : letters) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c < 'A' || c > 'Z')
            return 0;
        // Letters are digits from 1 to 26 with no zero: "AA" is 26 + 1 = 27, and "XFD" is 16384,
        // the last column allowed.
        column = column * 26 + (c - 'A' + 1);
    }
    return column <= kMaxColumn ? column : 0;
}

std::string lettersOfColumn(std::int32_t column)
{
    std::string s;
    while (column > 0) {
        // The - 1 makes up for the missing zero digit: 28 gives "B" and leaves 1, which gives "A",
        // so "AB"; 26 gives "Z" and leaves 0. Columns below 1 give an empty string.
        const int rest = (column - 1) % 26;
        s.insert(s.begin(), static_cast<char>('A' + rest));
        column = (column - 1) / 26;
    }
    return s;
}

} // namespace dcs::workbook
