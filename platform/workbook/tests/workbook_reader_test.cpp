// Reading workbooks: the cell kinds of both forms, sheets by position and name, inline and formula
// strings, and damaged files refused with the file's name.
#include "platform/file/file.h"
#include "platform/workbook/sheet_fill.h"
#include "platform/workbook/template_filler.h"
#include "platform/workbook/testing/crafted_workbooks.h"
#include "platform/workbook/tests/peak_memory.h"
#include "platform/workbook/workbook.h"
#include "platform/workbook/zip_parts.h"

#include <gtest/gtest.h>


#include <array>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>

using namespace dcs::workbook;
using namespace dcs::workbook::testing;

namespace {

std::filesystem::path fixture(const char* name) { return std::filesystem::path(DCS_TEST_DATA_DIR) / "tests/fixtures" / name; }

Cell text(const char* t) { return Cell{CellKind::Text, t, 0}; }
Cell value(double v) { return Cell{CellKind::Value, {}, v}; }

} // namespace

TEST(WorkbookReader, CellsOfBothForms)
{
    for (const char* file : {"cells.xlsx", "cells.xls"}) {
        SCOPED_TRACE(file);
        const Workbook book = openWorkbook(fixture(file));
        ASSERT_EQ(book.sheets.size(), 2u);
        const Sheet* s = book.sheet(0);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->name(), "数据");
        EXPECT_EQ(s->cell(1, 1), text("名称"));
        EXPECT_EQ(s->cell(1, 2), value(12.5));
        EXPECT_EQ(s->cell(1, 3), value(45352)); // 2024-03-01
        EXPECT_EQ(s->cell(1, 4).kind, CellKind::Value);
        EXPECT_EQ(s->cell(1, 4).number, 1);
        EXPECT_EQ(s->cell(2, 1), text(" 泵出口压力 "));
        EXPECT_EQ(s->cell(2, 2).kind, CellKind::Empty);
        EXPECT_EQ(s->cell(2, 4), value(3));
        EXPECT_EQ(s->cell(3, 1).kind, CellKind::Empty);
        EXPECT_EQ(s->cell(4, 8), text("H4"));
        EXPECT_EQ(s->cell(0, 1).kind, CellKind::Empty);
        EXPECT_EQ(s->cell(100000, 100).kind, CellKind::Empty);
        EXPECT_EQ(book.sheet("SHEET2"), book.sheet(1));
        EXPECT_EQ(book.sheet("数据"), s);
        EXPECT_EQ(book.sheet("none"), nullptr);
        EXPECT_EQ(book.sheet(2), nullptr);
    }
    // The error value (the binary writer cannot store one without its formula's result).
    EXPECT_EQ(openWorkbook(fixture("cells.xlsx")).sheet(0)->cell(1, 5), (Cell{CellKind::Error, "#N/A", 0}));
}

TEST(WorkbookReader, ANumberCellThatIsNoFiniteNumberIsAnError)
{
    const auto bytes = workbookWithContentInPart(
        "xl/worksheets/sheet2.xml", R"(<sheetData><row r="2"><c r="A2"><v>inf</v></c><c r="B2"><v>nan</v></c>)"
                                    R"(<c r="C2"><v>1e999</v></c><c r="D2"><v>1O0</v></c><c r="E2"><v> 12.5</v></c>)"
                                    R"(<c r="F2" t="n"><v>-inf</v></c></row></sheetData>)");
    const Workbook book = openWorkbookBytes(bytes, "numbers.xlsx");
    const Sheet* s = book.sheet(1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->cell(2, 1), (Cell{CellKind::Error, "inf", 0}));
    EXPECT_EQ(s->cell(2, 2), (Cell{CellKind::Error, "nan", 0}));
    EXPECT_EQ(s->cell(2, 3), (Cell{CellKind::Error, "1e999", 0}));
    EXPECT_EQ(s->cell(2, 4), (Cell{CellKind::Error, "1O0", 0}));
    EXPECT_EQ(s->cell(2, 5), value(12.5));
    EXPECT_EQ(s->cell(2, 6), (Cell{CellKind::Error, "-inf", 0}));
}

TEST(WorkbookReader, InlineAndFormulaStringsAreText)
{
    const Workbook book = openWorkbook(fixture("inline.xlsx"));
    const Sheet* s = book.sheet("表一");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->cell(1, 1), text("内联 文本")); // the phonetic run left out
    EXPECT_EQ(s->cell(1, 2), text("ABC"));
    EXPECT_EQ(s->cell(1, 3), value(1));        // a cell without reference follows the last
    EXPECT_EQ(s->cell(1, 5), (Cell{CellKind::Error, "#DIV/0!", 0}));
}

TEST(WorkbookReader, FormByFirstBytes)
{
    EXPECT_EQ(formOfFile(fixture("cells.xls")), WorkbookForm::Binary);
    EXPECT_EQ(formOfFile(fixture("binary.xlt")), WorkbookForm::Binary);
    EXPECT_EQ(formOfFile(fixture("template.xltx")), WorkbookForm::OpenXml);
    const std::uint8_t text[] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(formOf(text), WorkbookForm::Unknown);
    EXPECT_EQ(formOf({}), WorkbookForm::Unknown);
}

TEST(WorkbookReader, DamagedFilesAreErrorsNamingTheFile)
{
    const dcs::Bytes xlsx = dcs::readFile(fixture("cells.xlsx"));
    // Cut at every offset: an error naming the file, or (for a cut in trailing bytes) the book.
    for (std::size_t n = 0; n < xlsx.size(); ++n) {
        try {
            (void)openWorkbookBytes(dcs::ByteView(xlsx.data(), n), "cut.xlsx");
        } catch (const WorkbookError& e) {
            ASSERT_NE(std::string(e.what()).find("cut.xlsx"), std::string::npos) << e.what();
        }
    }
    const dcs::Bytes xls = dcs::readFile(fixture("cells.xls"));
    for (std::size_t n : {std::size_t{4}, std::size_t{512}, xls.size() / 2, xls.size() - 100}) {
        try {
            (void)openWorkbookBytes(dcs::ByteView(xls.data(), n), "cut.xls");
        } catch (const WorkbookError& e) {
            EXPECT_NE(std::string(e.what()).find("cut.xls"), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(openWorkbook(fixture("none.xlsx")), WorkbookError);
}

namespace {

std::string readError(const dcs::Bytes& data, const std::string& name = "bad.xlsx")
{
    try {
        (void)openWorkbookBytes(data, name);
    } catch (const WorkbookError& e) {
        return e.what();
    }
    return "read";
}

} // namespace

TEST(WorkbookReader, OutsideFilesStayWithinTheirBounds)
{
    const std::string workbook = R"(<workbook xmlns:r="r"><sheets><sheet name="s" r:id="rId1"/></sheets></workbook>)";
    const std::string rels = R"(<Relationships><Relationship Id="rId1" Type="t/worksheet" Target="s.xml"/></Relationships>)";
    // A DOCTYPE (the road of entity expansion) is refused.
    const std::string bomb = R"(<!DOCTYPE x [<!ENTITY a "aaaa">]><worksheet><sheetData/></worksheet>)";
    EXPECT_NE(readError(package({{"xl/workbook.xml", workbook}, {"xl/_rels/workbook.xml.rels", rels}, {"xl/s.xml", bomb}}))
                  .find("DOCTYPE"),
              std::string::npos);
    // A part whose headers claim 4 GiB uncompressed.
    dcs::Bytes big = package({{"xl/workbook.xml", workbook}});
    for (std::size_t i = 0; i + 30 <= big.size(); ++i) {
        const bool local = big[i] == 'P' && big[i + 1] == 'K' && big[i + 2] == 3 && big[i + 3] == 4;
        const bool central = big[i] == 'P' && big[i + 1] == 'K' && big[i + 2] == 1 && big[i + 3] == 2;
        if (local || central) {
            const std::size_t at = i + (local ? 22 : 24);
            big[at] = 0xFE;
            big[at + 1] = big[at + 2] = big[at + 3] = 0xFF;
        }
    }
    const std::string claimed = readError(big);
    EXPECT_NE(claimed.find("bad.xlsx"), std::string::npos) << claimed;
    EXPECT_NE(claimed.find("64 MiB"), std::string::npos) << claimed;
    // Too many parts.
    std::vector<std::pair<std::string, std::string>> many;
    for (int i = 0; i <= 10000; ++i)
        many.emplace_back("p" + std::to_string(i), "");
    EXPECT_NE(readError(package(many)).find("部件过多"), std::string::npos);
    // A sheet that the relationships point at but that is missing, and no sheets at all.
    EXPECT_NE(readError(package({{"xl/workbook.xml", workbook}})).find("没有工作表"), std::string::npos);
}

TEST(WorkbookReaderBounds, ASharedStringShownInTooManyCellsIsRefused)
{
    const std::string workbook = R"(<workbook xmlns:r="r"><sheets><sheet name="s" r:id="rId1"/></sheets></workbook>)";
    const std::string rels = R"(<Relationships><Relationship Id="rId1" Type="t/worksheet" Target="s.xml"/>)"
                             R"(<Relationship Id="rId2" Type="t/sharedStrings" Target="strings.xml"/></Relationships>)";
    // One shared string of 1 MB, shown by `cells` cells.
    const std::string strings = "<sst><si><t>" + std::string(1 << 20, 'x') + "</t></si></sst>";
    auto book = [&](int cells) {
        std::string sheet = "<worksheet><sheetData>";
        for (int row = 1; row <= cells; ++row)
            sheet += "<row r=\"" + std::to_string(row) + "\"><c r=\"A" + std::to_string(row) + "\" t=\"s\"><v>0</v></c></row>";
        sheet += "</sheetData></worksheet>";
        return package({{"xl/workbook.xml", workbook}, {"xl/_rels/workbook.xml.rels", rels}, {"xl/s.xml", sheet},
                        {"xl/strings.xml", strings}});
    };
    const dcs::Bytes many = book(300);
    const workbook_test::ResidentGrowth memory;
    const std::string refused = readError(many);
    EXPECT_NE(refused.find("bad.xlsx"), std::string::npos) << refused;
    EXPECT_NE(refused.find("超过128 MiB"), std::string::npos) << refused;
    EXPECT_LT(memory.bytes(), kMaxCellBytes + kMaxCellBytes / 2);
    // Fewer cells of the same string are read.
    const Workbook read = openWorkbookBytes(book(20), "some.xlsx");
    EXPECT_EQ(read.sheets[0].lastRow(), 20);
    EXPECT_EQ(read.sheets[0].cell(20, 1).text.size(), std::size_t{1} << 20);
}

// Every road in: the whole workbook, its first sheet (Nexlo's import), the workbook filled as a
// template (the reports).
const struct {
    const char* what;
    std::function<void(const dcs::Bytes&, const std::string& name)> open;
} kRoads[] = {
    {"whole", [](const dcs::Bytes& f, const std::string& name) { EXPECT_FALSE(openWorkbookBytes(f, name).sheets.empty()); }},
    {"first sheet", [](const dcs::Bytes& f, const std::string& name) {
         EXPECT_EQ(openWorkbookBytes(f, name, {.firstSheetOnly = true}).sheets.size(), 1u);
     }},
    {"template", [](const dcs::Bytes& f, const std::string& name) { (void)fillTemplateBytes(f, name, {{3, 1, 1.0}}); }},
};

// The bounds below are checked road by road, each road a suite of its own (its position in
// kRoads), so that each stays well within a test's time under the sanitizers on a slow host.
class CraftedWorkbooksOnARoad : public ::testing::TestWithParam<std::size_t> {};
class DeeplyNestedPartsOnARoad : public ::testing::TestWithParam<std::size_t> {};

namespace {

// The processor time this thread has used: a busy host does not stretch it.
std::chrono::nanoseconds threadTime()
{
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

constexpr auto kBound = std::chrono::seconds(5);

// A first sheet of one cell: "SIM" in A3.
const std::string kOneCellSheet = R"(<worksheet><sheetData><row r="3"><c r="A3" t="inlineStr"><is><t>SIM</t></is></c></row>)"
                                  R"(</sheetData></worksheet>)";

struct Crafted {
    const char* what;
    dcs::Bytes file;
};

// Workbooks crafted to make a reader walk or keep their sheet lists, inflate gigabytes of blanks,
// or scan one long token again and again. The long name is an attribute's: expat keeps an
// element's name three times over.
std::vector<Crafted> craftedWorkbooks()
{
    const auto sheetEntry = [](int i) { return "<sheet name=\"s" + std::to_string(i) + "\" r:id=\"rId" + std::to_string(i) + "\"/>"; };
    const auto relationship = [](int i) {
        return "<Relationship Id=\"rId" + std::to_string(i) + "\" Type=\"t/worksheet\" Target=\"s" + std::to_string(i) + ".xml\"/>";
    };
    const std::string workbookHead = R"(<workbook xmlns:r="r"><sheets>)";
    constexpr std::size_t kLongToken = 50000000;
    const std::string workbookTail = "</sheets></workbook>";
    std::vector<Crafted> cases;
    // Each sheet with a relationship of its own, the first sheet's part there (some 300 KB).
    cases.push_back({"120000 sheets and relationships",
                     package({{"xl/workbook.xml", repeated(workbookHead, 120000, sheetEntry, workbookTail)},
                              {"xl/_rels/workbook.xml.rels", repeated("<Relationships>", 120000, relationship, "</Relationships>")},
                              {"xl/s1.xml", kOneCellSheet}},
                             true)});
    // 2000000 entries of one sheet (some 150 KB).
    cases.push_back({"2000000 sheet entries",
                     package({{"xl/workbook.xml", repeated(workbookHead, 2000000, [](int) { return R"(<sheet name="s" r:id="rId1"/>)"; },
                                                           workbookTail)},
                              {"xl/_rels/workbook.xml.rels", "<Relationships>" + relationship(1) + "</Relationships>"},
                              {"xl/s1.xml", kOneCellSheet}},
                             true)});
    // A first sheet of one cell and 169 sheets of some 60 MB of blank cells each (some 10 MB).
    cases.push_back({"170 sheets, 169 of blanks", workbookWithBlankSheets(kOneCellSheet, 170)});
    // One token of 50 MB in a part that every road parses in chunks (files of some 50 KB).
    cases.push_back({"an attribute value of 50 MB",
                     workbookWithContentInPart("xl/_rels/workbook.xml.rels", "<x a=\"" + times("v", kLongToken) + "\"/>")});
    cases.push_back({"a comment of 50 MB", workbookWithContentInPart("_rels/.rels", "<!--" + times("c", kLongToken) + "-->")});
    cases.push_back({"a name of 50 MB", workbookWithContentInPart("_rels/.rels", "<x " + times("n", kLongToken) + "=\"v\"/>")});
    return cases;
}

} // namespace

// Each crafted workbook is read, or refused with the file's name, without a stall (each took
// minutes, a token of 50 MB 15 s and more of processor time on each road) and within the memory
// bound.
TEST_P(CraftedWorkbooksOnARoad, AreReadOrRefusedInTimeAndMemory)
{
    const auto& road = kRoads[GetParam()];
    for (const Crafted& c : craftedWorkbooks()) {
        SCOPED_TRACE(std::string(c.what) + ", " + road.what);
        const workbook_test::ResidentGrowth memory;
        const auto start = threadTime();
        try {
            road.open(c.file, "crafted.xlsx");
        } catch (const WorkbookError& e) {
            EXPECT_NE(std::string(e.what()).find("crafted.xlsx"), std::string::npos) << e.what();
        }
        EXPECT_LT(threadTime() - start, kBound);
        EXPECT_LT(memory.bytes(), kMaxCellBytes + kMaxCellBytes / 2);
    }
}

// A caller that uses the first sheet only reads that one, not the blanks behind it.
TEST(WorkbookReaderBounds, TheFirstSheetIsReadWithoutTheBlanksBehindIt)
{
    const dcs::Bytes file = workbookWithBlankSheets(kOneCellSheet, 170);
    const auto start = threadTime();
    const Workbook first = openWorkbookBytes(file, "crafted.xlsx", {.firstSheetOnly = true});
    EXPECT_LT(threadTime() - start, kBound);
    ASSERT_EQ(first.sheets.size(), 1u);
    EXPECT_EQ(first.sheets[0].name(), "s1");
    EXPECT_EQ(first.sheets[0].cell(3, 1).text, "SIM");
}

// Elements nested far deeper than any spreadsheet writer nests them (9,000,000 levels in a file of
// 63 KB took 1.27 GB) are refused naming the file and the part, in every part that a road parses
// and within the memory bound; the other roads read the workbook.
TEST_P(DeeplyNestedPartsOnARoad, AreRefusedNamingFileAndPart)
{
    const std::size_t r = GetParam();
    const struct {
        const char* part;
        bool refused[std::size(kRoads)]; // on the roads whole, first sheet, template
    } cases[] = {
        {"_rels/.rels", {true, true, true}},
        {"xl/workbook.xml", {true, true, true}},
        {"xl/_rels/workbook.xml.rels", {true, true, true}},
        {"xl/sharedStrings.xml", {true, true, false}}, // a template's strings are copied, not read
        {"xl/worksheets/sheet1.xml", {true, true, true}},
        {"xl/worksheets/sheet2.xml", {true, false, false}}, // read by the whole road only
    };
    for (const auto& c : cases) {
        const dcs::Bytes file = workbookWithNestedPart(c.part, 9000000);
        ASSERT_LT(file.size(), 100000u);
        SCOPED_TRACE(std::string(c.part) + ", " + kRoads[r].what);
        const workbook_test::ResidentGrowth memory;
        std::string refused;
        try {
            kRoads[r].open(file, "nested.xlsx");
        } catch (const WorkbookError& e) {
            refused = e.what();
        }
        if (c.refused[r])
            EXPECT_EQ(refused, std::string("文件“nested.xlsx”无法读取: ") + c.part + " 嵌套超过64层");
        else
            EXPECT_EQ(refused, "");
        EXPECT_LT(memory.bytes(), kMaxCellBytes + kMaxCellBytes / 2);
    }
}

namespace {

std::string roadName(const ::testing::TestParamInfo<std::size_t>& info)
{
    return std::array{"Whole", "FirstSheet", "Template"}[info.param];
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Whole, CraftedWorkbooksOnARoad, ::testing::Values(0), roadName);
INSTANTIATE_TEST_SUITE_P(FirstSheet, CraftedWorkbooksOnARoad, ::testing::Values(1), roadName);
INSTANTIATE_TEST_SUITE_P(Template, CraftedWorkbooksOnARoad, ::testing::Values(2), roadName);
INSTANTIATE_TEST_SUITE_P(Whole, DeeplyNestedPartsOnARoad, ::testing::Values(0), roadName);
INSTANTIATE_TEST_SUITE_P(FirstSheet, DeeplyNestedPartsOnARoad, ::testing::Values(1), roadName);
INSTANTIATE_TEST_SUITE_P(Template, DeeplyNestedPartsOnARoad, ::testing::Values(2), roadName);

// 64 levels are read, 65 are not (the root and the elements nested in it).
TEST(WorkbookReaderBounds, SixtyFourLevelsAreRead)
{
    const Workbook book = openWorkbookBytes(workbookWithNestedPart("xl/worksheets/sheet1.xml", 63), "deep.xlsx");
    EXPECT_EQ(book.sheets[0].cell(3, 1).text, "SIM");
    EXPECT_EQ(book.sheets[1].cell(1, 1).number, 2);
    EXPECT_EQ(readError(workbookWithNestedPart("xl/worksheets/sheet1.xml", 64), "deep.xlsx"),
              "文件“deep.xlsx”无法读取: xl/worksheets/sheet1.xml 嵌套超过64层");
}

// The crafted inputs that reach the bounds are replayed with the fuzz corpora but are no seeds of
// the fuzzer (every mutation of one would build up to the bound): each is still refused, for the
// reason it was made for.
TEST(WorkbookReaderBounds, CraftedInputsOfTheReplayAreRefused)
{
    const std::map<std::string, std::string> reasons{
        {"shared_string_in_many_cells.xls", "工作表、单元格和文字超过128 MiB"},
        {"shared_string_in_many_cells.xlsx", "工作表、单元格和文字超过128 MiB"},
        {"nested_first_sheet.xlsx", "xl/worksheets/sheet1.xml 嵌套超过64层"},
        {"nested_second_sheet.xlsx", "xl/worksheets/sheet2.xml 嵌套超过64层"},
        {"nested_sheet.xml", "sheet 嵌套超过64层"},
    };
    const auto read = [](const dcs::Bytes& data, const std::string& name) { return readError(data, name); };
    const auto fill = [](const dcs::Bytes& data, const std::string& name) -> std::string {
        try {
            (void)fillSheetXml(std::string(data.begin(), data.end()), {{1, 1, 1.0}}, name);
        } catch (const WorkbookError& e) {
            return e.what();
        }
        return "filled";
    };
    const struct {
        const char* folder;
        std::function<std::string(const dcs::Bytes&, const std::string&)> error;
    } folders[] = {
        {"fuzz/crafted_xls_reader", read},
        {"fuzz/crafted_xlsx_reader", read},
        {"fuzz/crafted_sheet_fill", fill},
    };
    for (const auto& f : folders) {
        SCOPED_TRACE(f.folder);
        int files = 0;
        for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(DCS_TEST_DATA_DIR) / f.folder)) {
            ++files;
            const std::string name = e.path().filename().string();
            const auto reason = reasons.find(name);
            ASSERT_NE(reason, reasons.end()) << name;
            const std::string refused = f.error(dcs::readFile(e.path()), name);
            EXPECT_EQ(refused, "文件“" + name + "”无法读取: " + reason->second);
        }
        EXPECT_GT(files, 0);
    }
}

TEST(WorkbookReader, ColumnLetters)
{
    EXPECT_EQ(columnOfLetters("A"), 1);
    EXPECT_EQ(columnOfLetters("z"), 26);
    EXPECT_EQ(columnOfLetters("AA"), 27);
    EXPECT_EQ(columnOfLetters("XFD"), 16384);
    EXPECT_EQ(columnOfLetters("XFE"), 0);
    EXPECT_EQ(columnOfLetters(""), 0);
    EXPECT_EQ(lettersOfColumn(28), "AB");
    EXPECT_EQ(resolvePartName("xl/", "worksheets/../sheet1.xml"), "xl/sheet1.xml");
    EXPECT_EQ(resolvePartName("xl/", "/xl/a.xml"), "xl/a.xml");
}
