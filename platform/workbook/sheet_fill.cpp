// Writing values into a worksheet part around the template's own bytes.
#include "platform/workbook/sheet_fill.h"
#include "platform/workbook/workbook.h"
#include "platform/workbook/zip_parts.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <charconv>
#include <map>
#include <optional>

namespace dcs::workbook {

namespace {

// Byte offsets here count from the start of the part's XML, so the fill can cut the cell out or
// copy up to it. `column` ascends strictly within a row, and `style` is the text of the `s`
// attribute, empty when the cell has none.
struct TemplateCell {
    std::int32_t column = 0;
    std::size_t begin = 0, end = 0; // bytes of the whole element
    // End of the start tag; for an empty element such as <c r="B2"/> it is also `end`.
    std::size_t tagEnd = 0;
    std::string style;
};

// A row stays in the layout even without cells, because its number decides where new rows go and
// its tag is rebuilt when a value lands in it.
struct TemplateRow {
    std::int32_t row = 0;
    std::size_t begin = 0, end = 0;         // bytes of the whole element
    std::size_t tagEnd = 0;                 // end of the start tag
    std::size_t closeBegin = 0;             // start of the end tag (== end for <row/>)
    // The start tag's attributes without `spans`: new cells may lie outside the columns it states.
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string style;                      // when customFormat is set
    std::vector<TemplateCell> cells;
};

// One `col` element, `min` to `max` inclusive. A missing or unreadable `max` becomes 0 and then
// matches no column, since columns count from 1.
struct ColumnStyle {
    std::int32_t min = 0, max = 0;
    std::string style;
};

// What layoutOf finds in one pass and fillSheetXml cuts by. Once layoutOf returns, the four
// offsets of the cell table are set; `dimension` may be absent. The offsets hold only for the very
// text that was parsed.
struct SheetLayout {
    std::optional<std::size_t> dataBegin, dataTagEnd, dataCloseBegin, dataEnd;
    std::optional<std::pair<std::size_t, std::size_t>> dimension; // the tag's bytes
    std::vector<TemplateRow> rows;
    std::vector<ColumnStyle> columns;
};

// The whole text must be a number that fits: "12" gives 12, while "", "12a" and an overflowing
// value give the fallback.
std::int32_t toInt(std::string_view s, std::int32_t fallback)
{
    std::int32_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size() ? v : fallback;
}

// Records positions without changing anything. `depth` rises at each start and falls at each end,
// and it tells a table's own rows and cells from elements of the same name elsewhere.
SheetLayout layoutOf(std::string_view xml, const std::string& fileName, std::string_view part)
{
    SheetLayout s;
    int depth = 0;
    // -1 outside the cell table, 2 inside it, so rows are matched at depth 3 and cells at depth 4.
    int dataDepth = -1;
    XmlPositions h;
    h.start = [&](const XmlElement& e, std::size_t offset, std::size_t length) {
        ++depth;
        if (e.name == "sheetData" && depth == 2 && !s.dataBegin) { // the first cell table only
            dataDepth = depth;
            s.dataBegin = offset;
            s.dataTagEnd = offset + length;
        } else if (e.name == "dimension" && depth == 2 && !s.dimension) {
            s.dimension = std::make_pair(offset, offset + length);
        } else if (e.name == "col" && depth == 3) {
            s.columns.push_back({toInt(e.attribute("min"), 0), toInt(e.attribute("max"), 0), std::string(e.attribute("style"))});
        } else if (dataDepth > 0 && depth == dataDepth + 1 && e.name == "row") {
            TemplateRow row;
            // A row without a readable number follows the one before it: after row 3 it is row 4.
            // Numbers must rise strictly, because the fill merges rows and values in one forward
            // pass; a repeated or smaller number throws.
            const std::int32_t previous = s.rows.empty() ? 0 : s.rows.back().row;
            row.row = toInt(e.attribute("r"), previous + 1);
            if (row.row <= previous || row.row > kMaxRow)
                throw WorkbookError("文件“" + fileName + "”无法填写: 工作表的行顺序不正确");
            row.begin = offset;
            row.tagEnd = offset + length;
            for (const auto& [k, v] : e.attributes)
                if (k != "spans")
                    row.attributes.emplace_back(std::string(k), std::string(v));
            if (e.attribute("customFormat") == "1" || e.attribute("customFormat") == "true")
                row.style = std::string(e.attribute("s"));
            // Added at the start tag so that the cells that follow can attach to it; `closeBegin`
            // and `end` are set when the row ends.
            s.rows.push_back(std::move(row));
        } else if (dataDepth > 0 && depth == dataDepth + 2 && e.name == "c" && !s.rows.empty()) {
            TemplateRow& row = s.rows.back();
            TemplateCell cell;
            std::int32_t r = 0;
            const std::int32_t previous = row.cells.empty() ? 0 : row.cells.back().column;
            // A cell without a usable reference takes the next column: after B3 comes C3.
            if (!parseCellReference(e.attribute("r"), r, cell.column)) {
                cell.column = previous + 1;
                r = row.row;
            }
            // The reference must name the row it stands in, and columns must rise strictly, for
            // the same forward merge: "B7" inside row 6 throws.
            if (r != row.row || cell.column <= previous)
                throw WorkbookError("文件“" + fileName + "”无法填写: 工作表的单元格顺序不正确");
            cell.begin = offset;
            cell.tagEnd = offset + length;
            cell.style = std::string(e.attribute("s"));
            row.cells.push_back(std::move(cell));
        }
    };
    h.end = [&](std::string_view name, std::size_t offset, std::size_t length) {
        // An empty element's end comes with length 0: its bytes are those of its start tag.
        if (dataDepth > 0 && depth == dataDepth && name == "sheetData") {
            // For <sheetData/> both offsets equal `dataTagEnd`, which is how fillSheetXml
            // recognises the empty element.
            s.dataCloseBegin = length == 0 ? *s.dataTagEnd : offset;
            s.dataEnd = length == 0 ? *s.dataTagEnd : offset + length;
            dataDepth = -1;
        } else if (dataDepth > 0 && depth == dataDepth + 1 && name == "row") {
            TemplateRow& row = s.rows.back();
            row.closeBegin = length == 0 ? row.tagEnd : offset;
            row.end = length == 0 ? row.tagEnd : offset + length;
        } else if (dataDepth > 0 && depth == dataDepth + 2 && name == "c" && !s.rows.empty()) {
            TemplateCell& cell = s.rows.back().cells.back();
            cell.end = length == 0 ? cell.tagEnd : offset + length;
        }
        // Lowered after the tests above, so an end is compared at the same depth as its start.
        --depth;
    };
    parseXmlPositions(xml, h, fileName, part);
    if (!s.dataBegin || !s.dataEnd)
        throw WorkbookError("文件“" + fileName + "”无法填写: 模板的工作表中没有单元格表");
    return s;
}

// std::to_chars writes the shortest text that reads back as the same double, with a point whatever
// the locale: 0.1 becomes "0.1". The buffer is ample for that form.
std::string numberText(double v)
{
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

// `p` is the namespace prefix of the sheet's elements ("" or "x:").
std::string cellXml(const FillCell& c, const std::string& style, const std::string& p)
{
    std::string out = "<" + p + "c r=\"" + lettersOfColumn(c.column) + std::to_string(c.row) + "\"";
    if (!style.empty())
        out += " s=\"" + escapeXml(style) + "\"";
    // NaN and the infinities have no numeric form in a cell, so they become the error value #NUM!.
    if (const double* v = std::get_if<double>(&c.value)) {
        if (!std::isfinite(*v))
            return out + " t=\"e\"><" + p + "v>#NUM!</" + p + "v></" + p + "c>";
        return out + "><" + p + "v>" + numberText(*v) + "</" + p + "v></" + p + "c>";
    }
    // An inline string keeps the text inside the cell, so the shared strings part needs no change.
    // The xml:space attribute preserves leading and trailing blanks.
    return out + " t=\"inlineStr\"><" + p + "is><" + p + "t xml:space=\"preserve\">" +
           escapeXml(std::get<std::string>(c.value)) + "</" + p + "t></" + p + "is></" + p + "c>";
}

// The first range that covers the column wins; an empty result means that the cell gets no `s`
// attribute.
std::string columnStyle(const SheetLayout& s, std::int32_t column)
{
    for (const ColumnStyle& c : s.columns)
        if (column >= c.min && column <= c.max)
            return c.style;
    return {};
}

} // namespace

// Merges two ordered lists, the template's rows and cells and the new values, copying template
// bytes between them. Without any value to write, the result equals the input.
std::string fillSheetXml(std::string_view xml, std::vector<FillCell> cells, const std::string& fileName,
                         std::string_view part)
{
    const SheetLayout s = layoutOf(xml, fileName, part);
    std::erase_if(cells, [](const FillCell& c) { return c.row < 1 || c.row > kMaxRow || c.column < 1 || c.column > kMaxColumn; });
    // Row and column order; the last value given for a cell wins.
    std::stable_sort(cells.begin(), cells.end(),
                     [](const FillCell& a, const FillCell& b) { return std::tie(a.row, a.column) < std::tie(b.row, b.column); });
    std::vector<FillCell> unique;
    for (auto& c : cells) {
        // The stable sort keeps equal positions in the order given, so overwriting the last entry
        // leaves the later value: 1 and then 2 for A1 leaves 2.
        if (!unique.empty() && unique.back().row == c.row && unique.back().column == c.column)
            unique.back() = std::move(c);
        else
            unique.push_back(std::move(c));
    }

    std::string out;
    out.reserve(xml.size() + unique.size() * 48);
    // The used range, when the sheet states one.
    std::size_t copied = 0;
    // The output is written front to back, so the tag can only be replaced here when it stands
    // before the cell table.
    if (s.dimension && s.dimension->second <= *s.dataBegin && !unique.empty()) {
        // Starts inverted, so the first widen() sets all four bounds. Template cells B2 and C5
        // with a new value in E7 give B2:E7; the range the template states is not consulted.
        std::int32_t r1 = kMaxRow, c1 = kMaxColumn, r2 = 0, c2 = 0;
        const auto widen = [&](std::int32_t r, std::int32_t c) {
            r1 = std::min(r1, r);
            c1 = std::min(c1, c);
            r2 = std::max(r2, r);
            c2 = std::max(c2, c);
        };
        for (const TemplateRow& row : s.rows)
            for (const TemplateCell& cell : row.cells)
                widen(row.row, cell.column);
        for (const FillCell& c : unique)
            widen(c.row, c.column);
        out.append(xml.substr(0, s.dimension->first));
        out += "<" + tagName(xml, s.dimension->first) + " ref=\"" + lettersOfColumn(c1) + std::to_string(r1) + ":" + lettersOfColumn(c2) +
               std::to_string(r2) + "\"/>";
        // Skips the old tag, which has just been written anew.
        copied = s.dimension->second;
    }
    const std::size_t dataTagEnd = *s.dataTagEnd;
    // <sheetData></sheetData> is not meant here: its `dataEnd` lies past the start tag, and rows
    // fit between its tags as they are.
    const bool selfClosed = *s.dataCloseBegin == dataTagEnd && *s.dataEnd == dataTagEnd;
    if (selfClosed && !unique.empty()) {
        // <sheetData/> opened up.
        std::string_view tag = xml.substr(*s.dataBegin, dataTagEnd - *s.dataBegin);
        out.append(xml.substr(copied, *s.dataBegin - copied));
        // Cuts "/>" and then any blanks, so that <sheetData /> becomes <sheetData before the ">"
        // is added.
        tag.remove_suffix(2);
        while (!tag.empty() && (tag.back() == ' ' || tag.back() == '/'))
            tag.remove_suffix(1);
        out.append(tag);
        out += ">";
    } else {
        out.append(xml.substr(copied, dataTagEnd - copied));
    }
    // The first template byte not yet copied. Each step copies up to a position and then moves
    // `at` there, so no byte is lost or written twice.
    std::size_t at = dataTagEnd;
    const std::string dataName = tagName(xml, *s.dataBegin);
    // New elements need the table's own prefix to be in the same namespace: "x:sheetData" gives
    // "x:".
    const std::string p = dataName.find(':') == std::string::npos ? std::string() : dataName.substr(0, dataName.find(':') + 1);

    // The first value not yet written; it only moves forward.
    auto next = unique.begin();
    // Writes all values of one row and moves `next` past them, which is what ends the loops that
    // call it.
    const auto writeNewRow = [&](std::int32_t rowNumber) {
        out += "<" + p + "row r=\"" + std::to_string(rowNumber) + "\">";
        for (; next != unique.end() && next->row == rowNumber; ++next)
            out += cellXml(*next, columnStyle(s, next->column), p);
        out += "</" + p + "row>";
    };
    for (const TemplateRow& row : s.rows) {
        // With template rows 2 and 5 and values in rows 3 and 4, both new rows are written just
        // before row 5, after the bytes that lie between the template's rows.
        if (next != unique.end() && next->row < row.row) {
            out.append(xml.substr(at, row.begin - at));
            at = row.begin;
            while (next != unique.end() && next->row < row.row)
                writeNewRow(next->row);
        }
        if (next == unique.end() || next->row != row.row)
            continue; // kept as it is, with what lies before it
        out.append(xml.substr(at, row.begin - at));
        const std::string rowName = tagName(xml, row.begin);
        // The start tag is rebuilt with a plain ">", so an empty <row/> can take cells too; its
        // end tag is written below.
        out += "<" + rowName;
        for (const auto& [k, v] : row.attributes)
            out += " " + k + "=\"" + escapeXml(v) + "\"";
        out += ">";
        // Plays the part of `at` inside this row.
        std::size_t cellAt = row.tagEnd;
        for (const TemplateCell& cell : row.cells) {
            if (next != unique.end() && next->row == row.row && next->column < cell.column) {
                // New cells go between the template's cells before this one and this one.
                out.append(xml.substr(cellAt, cell.begin - cellAt));
                cellAt = cell.begin;
            }
            while (next != unique.end() && next->row == row.row && next->column < cell.column) {
                out += cellXml(*next, row.style.empty() ? columnStyle(s, next->column) : row.style, p);
                ++next;
            }
            // Moving to `cell.end` drops the old cell with its value and any formula. Only its
            // style carries over, and a cell without one does not fall back to the row's or
            // column's style.
            if (next != unique.end() && next->row == row.row && next->column == cell.column) {
                out.append(xml.substr(cellAt, cell.begin - cellAt));
                out += cellXml(*next, cell.style, p);
                ++next;
                cellAt = cell.end;
            }
        }
        out.append(xml.substr(cellAt, row.closeBegin - cellAt));
        // Values to the right of the template's last cell in this row.
        while (next != unique.end() && next->row == row.row) {
            out += cellXml(*next, row.style.empty() ? columnStyle(s, next->column) : row.style, p);
            ++next;
        }
        out += "</" + rowName + ">";
        at = row.end;
    }
    out.append(xml.substr(at, *s.dataCloseBegin - at));
    // Values below the template's last row, written before the table's end tag.
    while (next != unique.end())
        writeNewRow(next->row);
    if (selfClosed && !unique.empty()) {
        out += "</" + dataName + ">";
        out.append(xml.substr(dataTagEnd));
    } else {
        out.append(xml.substr(*s.dataCloseBegin));
    }
    return out;
}

} // namespace dcs::workbook
