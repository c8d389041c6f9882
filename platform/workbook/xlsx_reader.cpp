// Reading an Office Open XML workbook: the workbook part found through the package's
// relationships, its sheets in order with their names, the shared strings and the cells, within
// the limits on what is built and inflated.
#include "platform/workbook/cell_budget.h"
#include "platform/workbook/workbook.h"
#include "platform/workbook/zip_parts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <unordered_map>

namespace dcs::workbook {

namespace {

std::string folderOf(std::string_view part)
{
    // The slash stays on the result, so names can be appended directly: "xl/workbook.xml" gives
    // "xl/", and a part at the top gives an empty string.
    const auto slash = part.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(part.substr(0, slash + 1));
}

std::string relsOf(std::string_view part)
{
    // For a part without a slash, rfind gives npos and npos + 1 wraps to 0, which keeps the whole
    // name. "xl/workbook.xml" becomes "xl/_rels/workbook.xml.rels".
    return folderOf(part) + "_rels/" + std::string(part.substr(part.rfind('/') + 1)) + ".rels";
}

// The views own nothing, so a callback that keeps a value beyond its call has to make a string of
// it.
struct Relationship {
    std::string_view id, type, target;
    bool external = false;
};

// Calls `each` with every relationship of a part (none when there is no such part), keeping none.
void forEachRelationship(const ZipParts& zip, const std::string& part, const std::function<void(const Relationship&)>& each)
{
    XmlHandlers h;
    h.start = [&](const XmlElement& e) {
        if (e.name == "Relationship")
            each({e.attribute("Id"), e.attribute("Type"), e.attribute("Target"), e.attribute("TargetMode") == "External"});
    };
    zip.parse(part, h);
}

bool endsWith(std::string_view s, std::string_view tail)
{
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// from_chars ignores the locale but skips no white space, hence the loop for leading blanks. The
// whole rest must convert: " 1.5" gives 1.5, while "1.5 " stops before the last blank and sets ok
// to false.
double parseNumber(std::string_view text, bool& ok)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\n' || text.front() == '\t' || text.front() == '\r'))
        text.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "inf" and "nan" convert, but no cell holds them: a damaged part.
    ok = ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
    return value;
}

// Days since 1899-12-30 of an ISO date "YYYY-MM-DD[Thh:mm:ss]".
double serialOfIsoDate(std::string_view iso, bool& ok)
{
    int y = 0, m = 0, d = 0, hh = 0, mm = 0;
    double ss = 0;
    // sscanf returns how many fields it filled. Three are enough for a bare date;
    // "2024-03-05T06:30" fills five and leaves the seconds at 0.
    ok = std::sscanf(std::string(iso).c_str(), "%d-%d-%dT%d:%d:%lf", &y, &m, &d, &hh, &mm, &ss) >= 3 && m >= 1 &&
         m <= 12 && d >= 1 && d <= 31;
    return ok ? serialOfDate(y, m, d, hh, mm, ss) : 0;
}

std::vector<std::string> readSharedStrings(const ZipParts& zip, const std::string& part, CellBudget& budget)
{
    std::vector<std::string> strings;
    // Depth of open rPh elements. Their t elements hold phonetic readings, which must not be mixed
    // into the string itself.
    int phonetic = 0;
    bool inText = false;
    XmlHandlers h;
    // Each si adds a string even if it stays empty, because cells refer to strings by position and
    // a skipped one would shift all that follow.
    h.start = [&](const XmlElement& e) {
        if (e.name == "si")
            strings.emplace_back();
        else if (e.name == "rPh")
            ++phonetic;
        else if (e.name == "t")
            inText = phonetic == 0 && !strings.empty();
    };
    // The string is charged when its si closes, after all its runs are joined: runs "ab" and "cd"
    // make "abcd" and take 4 bytes once.
    h.end = [&](std::string_view name) {
        if (name == "rPh")
            --phonetic;
        else if (name == "t")
            inText = false;
        else if (name == "si" && !strings.empty())
            budget.take(strings.back().size());
    };
    h.text = [&](std::string_view t) {
        if (inText)
            strings.back() += t;
    };
    zip.parse(part, h);
    return strings;
}

// The start handler sets the position and the flags, the text handler collects characters by those
// flags, and the cell is built only when its c element ends, since its value arrives after its
// type.
void readSheet(const ZipParts& zip, const std::string& part, const std::vector<std::string>& shared, Sheet& sheet,
               CellBudget& budget)
{
    std::int32_t row = 0, column = 0;
    std::string type;
    std::string value, inlineText;
    bool inCell = false, inValue = false, inInline = false, inText = false;
    int phonetic = 0;
    XmlHandlers h;
    h.start = [&](const XmlElement& e) {
        if (e.name == "row") {
            std::int32_t r = 0;
            const auto ref = e.attribute("r");
            const auto [end, ec] = std::from_chars(ref.data(), ref.data() + ref.size(), r);
            // A row without a usable number follows the one before it: after row 5 it becomes 6.
            // 1048576 is the last row of the xlsx format.
            row = (!ref.empty() && ec == std::errc() && end == ref.data() + ref.size() && r >= 1 && r <= 1048576) ? r : row + 1;
            column = 0;
        } else if (e.name == "c") {
            std::int32_t r = 0, c = 0;
            // A readable reference sets both row and column, overriding the row element. Without
            // one the cell goes right of the previous: after C5 comes D5, and the first in a row
            // gets column 1.
            if (parseCellReference(e.attribute("r"), r, c)) {
                row = r;
                column = c;
            } else {
                ++column;
            }
            type = std::string(e.attribute("t"));
            value.clear();
            inlineText.clear();
            inCell = true;
        } else if (inCell && e.name == "v") {
            inValue = true;
        } else if (inCell && e.name == "is") {
            inInline = true;
        } else if (inInline && e.name == "rPh") {
            ++phonetic;
        } else if (inInline && e.name == "t") {
            inText = phonetic == 0;
        }
    };
    h.end = [&](std::string_view name) {
        if (name == "v") {
            inValue = false;
        } else if (name == "t") {
            inText = false;
        } else if (name == "rPh") {
            --phonetic;
        } else if (name == "is") {
            inInline = false;
        } else if (name == "c" && inCell) {
            inCell = false;
            Cell cell;
            bool ok = true;
            // The value is a zero-based index into the shared strings. With three strings "2" is
            // the last valid one; "3", an empty value or trailing characters give an error cell
            // without text.
            if (type == "s") {
                std::size_t index = 0;
                const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), index);
                if (ec == std::errc() && end == value.data() + value.size() && index < shared.size())
                    cell = Cell{CellKind::Text, shared[index], 0};
                else
                    cell.kind = CellKind::Error;
            } else if (type == "inlineStr") {
                // The text and error kinds are handled before the test for an empty value, so an
                // empty string is still stored as a cell.
                cell = Cell{CellKind::Text, inlineText, 0};
            } else if (type == "str") {
                cell = Cell{CellKind::Text, value, 0};
            } else if (type == "e") {
                cell = Cell{CellKind::Error, value, 0};
            } else if (value.empty()) {
                return; // styled but empty
            } else if (type == "b") {
                cell = Cell{CellKind::Value, {}, value == "1" || value == "true" ? 1.0 : 0.0};
            } else if (type == "d") {
                cell = Cell{CellKind::Value, {}, serialOfIsoDate(value, ok)};
            } else {
                cell = Cell{CellKind::Value, {}, parseNumber(value, ok)};
            }
            // A number or date that does not convert keeps its original text in an error cell
            // instead of passing for 0.
            if (!ok)
                cell = Cell{CellKind::Error, value, 0};
            // The copy is charged for each cell, on top of the charge in readSharedStrings: a
            // string of 1000 bytes shown by 50 cells takes 50000 more.
            budget.take(cell.text.size());
            sheet.set(row, column, std::move(cell));
        }
    };
    h.text = [&](std::string_view t) {
        if (inValue)
            value += t;
        else if (inText)
            inlineText += t;
    };
    if (!zip.parse(part, h))
        throw WorkbookError("文件“" + zip.fileName() + "”无法读取: 缺少工作表 " + part);
}

// The workbook part named by the package's relationships ("xl/workbook.xml" as a rule).
std::string workbookPartOf(const ZipParts& zip)
{
    std::optional<std::string> found;
    forEachRelationship(zip, "_rels/.rels", [&](const Relationship& r) {
        // Only the end of the type is compared, because the transitional and strict forms of the
        // format use different URI prefixes. The first match wins.
        if (!found && !r.external && endsWith(r.type, "/officeDocument"))
            found = resolvePartName("", r.target);
    });
    return found ? *found : "xl/workbook.xml";
}

} // namespace

// Sheet names and ids come from the workbook part, and the part names from its relationships; the
// two are joined by id, whatever order the relationships have.
WorkbookParts workbookPartsOf(const ZipParts& zip, CellBudget& budget)
{
    WorkbookParts parts;
    parts.workbook = workbookPartOf(zip);
    struct Entry {
        std::string name, id;
        std::optional<std::string> part;
    };
    std::vector<Entry> entries;
    XmlHandlers h;
    h.start = [&](const XmlElement& e) {
        if (e.name != "sheet")
            return;
        const auto name = e.attribute("name");
        const auto id = e.attribute("id");
        // Charged before the entry is copied, so a long list of sheets meets the limit while it is
        // still being read.
        budget.takeSheet(name.size() + id.size());
        entries.push_back({std::string(name), std::string(id), std::nullopt});
    };
    if (!zip.parse(parts.workbook, h))
        throw WorkbookError("文件“" + zip.fileName() + "”无法读取: 缺少 " + parts.workbook);

    // The sheets that wait for the part of each relationship id: every sheet and every
    // relationship is looked at once.
    std::unordered_map<std::string_view, std::vector<std::size_t>> waiting;
    // The map's keys are views into the id strings of entries, so entries must not grow from here
    // on. Sheets that share an id wait under one key.
    for (std::size_t i = 0; i < entries.size(); ++i)
        waiting[entries[i].id].push_back(i);
    const std::string folder = folderOf(parts.workbook);
    forEachRelationship(zip, relsOf(parts.workbook), [&](const Relationship& r) {
        if (r.external)
            return;
        if (parts.sharedStrings.empty() && endsWith(r.type, "/sharedStrings"))
            parts.sharedStrings = resolvePartName(folder, r.target);
        const auto at = waiting.find(r.id);
        if (at == waiting.end())
            return;
        const std::string part = resolvePartName(folder, r.target);
        for (const std::size_t i : at->second)
            entries[i].part = part;
        // With the id removed, a later relationship that repeats it finds nothing, and the first
        // one stands.
        waiting.erase(at);
    });
    // Going through entries keeps the workbook's sheet order. A sheet whose id matched no
    // relationship is left out.
    for (Entry& e : entries)
        if (e.part)
            parts.sheets.emplace_back(std::move(e.name), std::move(*e.part));
    return parts;
}

Workbook readOpenXmlWorkbook(ByteView data, const std::string& name, const ReadOptions& options)
{
    ZipParts zip(data, name, options.maxInflatedBytes);
    CellBudget budget(name, options.maxCellBytes);
    WorkbookParts parts = workbookPartsOf(zip, budget);
    if (parts.sheets.empty())
        throw WorkbookError("文件“" + name + "”无法读取: 工作簿中没有工作表");
    if (options.firstSheetOnly)
        parts.sheets.resize(1);
    // Everything still to be inflated is known: a workbook that asks for too much is refused before
    // any of it is parsed.
    const auto stated = [&](const std::string& part) { return std::min(zip.statedSize(part), options.maxInflatedBytes + 1); };
    std::uint64_t planned = parts.sharedStrings.empty() ? 0 : stated(parts.sharedStrings);
    for (const auto& sheet : parts.sheets)
        planned = std::min(planned + stated(sheet.second), options.maxInflatedBytes + 1);
    zip.checkInflating(planned);

    std::vector<std::string> shared;
    // The strings have to be complete before the first sheet is read, because readSheet copies
    // them into the cells.
    if (!parts.sharedStrings.empty())
        shared = readSharedStrings(zip, parts.sharedStrings, budget);
    Workbook book;
    book.sheets.reserve(parts.sheets.size());
    for (const auto& [sheetName, part] : parts.sheets) {
        // The sheet is added before its part is looked up, so one without a part stays in the
        // book, empty, and the sheets after it keep their positions.
        book.sheets.emplace_back(sheetName);
        // A chart sheet or a dialog sheet has no cells; only worksheets are read.
        if (zip.has(part))
            readSheet(zip, part, shared, book.sheets.back(), budget);
    }
    return book;
}

} // namespace dcs::workbook
