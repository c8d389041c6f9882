// Reading an Office Open XML workbook: the workbook part found through the package's
// relationships, its sheets in order with their names, the shared strings and the cells.
#include "platform/workbook/cell_budget.h"
#include "platform/workbook/workbook.h"
#include "platform/workbook/zip_parts.h"

#include <charconv>
#include <cstdlib>

namespace dcs::workbook {

namespace {

std::string folderOf(std::string_view part)
{
    const auto slash = part.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(part.substr(0, slash + 1));
}

std::string relsOf(std::string_view part)
{
    return folderOf(part) + "_rels/" + std::string(part.substr(part.rfind('/') + 1)) + ".rels";
}

struct Relationship {
    std::string id, type, target;
    bool external = false;
};

std::vector<Relationship> readRelationships(const ZipParts& zip, const std::string& part)
{
    std::vector<Relationship> out;
    const auto xml = zip.read(part);
    if (!xml)
        return out;
    XmlHandlers h;
    h.start = [&](const XmlElement& e) {
        if (e.name == "Relationship")
            out.push_back({std::string(e.attribute("Id")), std::string(e.attribute("Type")), std::string(e.attribute("Target")),
                           e.attribute("TargetMode") == "External"});
    };
    parseXml(*xml, h, zip.fileName(), part);
    return out;
}

bool endsWith(std::string_view s, std::string_view tail)
{
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

double parseNumber(std::string_view text, bool& ok)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\n' || text.front() == '\t' || text.front() == '\r'))
        text.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    ok = ec == std::errc() && end == text.data() + text.size();
    return value;
}

// Days since 1899-12-30 of an ISO date "YYYY-MM-DD[Thh:mm:ss]".
double serialOfIsoDate(std::string_view iso, bool& ok)
{
    int y = 0, m = 0, d = 0, hh = 0, mm = 0;
    double ss = 0;
    ok = std::sscanf(std::string(iso).c_str(), "%d-%d-%dT%d:%d:%lf", &y, &m, &d, &hh, &mm, &ss) >= 3 && m >= 1 &&
         m <= 12 && d >= 1 && d <= 31;
    return ok ? serialOfDate(y, m, d, hh, mm, ss) : 0;
}

std::vector<std::string> readSharedStrings(const ZipParts& zip, const std::string& part, CellBudget& budget)
{
    std::vector<std::string> strings;
    const auto xml = zip.read(part);
    if (!xml)
        return strings;
    int phonetic = 0;
    bool inText = false;
    XmlHandlers h;
    h.start = [&](const XmlElement& e) {
        if (e.name == "si")
            strings.emplace_back();
        else if (e.name == "rPh")
            ++phonetic;
        else if (e.name == "t")
            inText = phonetic == 0 && !strings.empty();
    };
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
    parseXml(*xml, h, zip.fileName(), part);
    return strings;
}

void readSheet(const ZipParts& zip, const std::string& part, const std::vector<std::string>& shared, Sheet& sheet,
               CellBudget& budget)
{
    const auto xml = zip.read(part);
    if (!xml)
        throw WorkbookError("文件“" + zip.fileName() + "”无法读取: 缺少工作表 " + part);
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
            row = (!ref.empty() && ec == std::errc() && end == ref.data() + ref.size() && r >= 1 && r <= 1048576) ? r : row + 1;
            column = 0;
        } else if (e.name == "c") {
            std::int32_t r = 0, c = 0;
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
            if (type == "s") {
                std::size_t index = 0;
                const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), index);
                if (ec == std::errc() && end == value.data() + value.size() && index < shared.size())
                    cell = Cell{CellKind::Text, shared[index], 0};
                else
                    cell.kind = CellKind::Error;
            } else if (type == "inlineStr") {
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
            if (!ok)
                cell = Cell{CellKind::Error, value, 0};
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
    parseXml(*xml, h, zip.fileName(), part);
}

} // namespace

// The workbook part named by the package's relationships ("xl/workbook.xml" as a rule).
std::string workbookPartOf(const ZipParts& zip)
{
    for (const Relationship& r : readRelationships(zip, "_rels/.rels"))
        if (!r.external && endsWith(r.type, "/officeDocument"))
            return resolvePartName("", r.target);
    return "xl/workbook.xml";
}

// The sheets of the workbook part in order: name and part.
std::vector<std::pair<std::string, std::string>> sheetPartsOf(const ZipParts& zip, const std::string& workbookPart)
{
    const auto xml = zip.read(workbookPart);
    if (!xml)
        throw WorkbookError("文件“" + zip.fileName() + "”无法读取: 缺少 " + workbookPart);
    const auto rels = readRelationships(zip, relsOf(workbookPart));
    std::vector<std::pair<std::string, std::string>> sheets;
    XmlHandlers h;
    h.start = [&](const XmlElement& e) {
        if (e.name != "sheet")
            return;
        const auto id = e.attribute("id");
        for (const Relationship& r : rels)
            if (r.id == id && !r.external) {
                sheets.emplace_back(std::string(e.attribute("name")), resolvePartName(folderOf(workbookPart), r.target));
                return;
            }
    };
    parseXml(*xml, h, zip.fileName(), workbookPart);
    return sheets;
}

Workbook readOpenXmlWorkbook(ByteView data, const std::string& name)
{
    ZipParts zip(data, name);
    const std::string workbookPart = workbookPartOf(zip);
    const auto sheetParts = sheetPartsOf(zip, workbookPart);
    CellBudget budget(name);
    std::vector<std::string> shared;
    for (const Relationship& r : readRelationships(zip, relsOf(workbookPart)))
        if (!r.external && endsWith(r.type, "/sharedStrings"))
            shared = readSharedStrings(zip, resolvePartName(folderOf(workbookPart), r.target), budget);
    Workbook book;
    for (const auto& [sheetName, part] : sheetParts) {
        book.sheets.emplace_back(sheetName);
        // A chart sheet or a dialog sheet has no cells; only worksheets are read.
        if (zip.has(part))
            readSheet(zip, part, shared, book.sheets.back(), budget);
    }
    if (book.sheets.empty())
        throw WorkbookError("文件“" + name + "”无法读取: 工作簿中没有工作表");
    return book;
}

} // namespace dcs::workbook
