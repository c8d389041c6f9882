// Filling templates: the sheet part against a hand-written expected part, the other parts kept, an
// independent reader's view of the result, the refusals, and the output folder.
#include "platform/file/file.h"
#include "platform/process/testing/scoped_environment.h"
#include "platform/workbook/template_filler.h"
#include "platform/workbook/workbook_output.h"
#include "platform/workbook/zip_parts.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace dcs::workbook;

namespace {

// DCS_TEST_DATA_DIR must be supplied by the build as a string literal. The tests below look up
// template.xltx and binary.xlt in this folder and only read from it; whatever they write goes to a
// TempFolder.
const std::filesystem::path kFixtures = std::filesystem::path(DCS_TEST_DATA_DIR) / "tests/fixtures";

// Owns a fresh folder for the length of one test and deletes it with everything in it, also when
// an ASSERT leaves the test early. Keep it a single local object: a copy would delete the folder
// while the other still names it.
struct TempFolder {
    std::filesystem::path path;
    TempFolder()
    {
        // mkdtemp replaces the six X in place and creates the folder for this user alone, so it
        // needs a writable buffer of our own, and tests running at the same time get different
        // folders.
        std::string p = (std::filesystem::temp_directory_path() / "workbook-test-XXXXXX").string();
        path = ::mkdtemp(p.data());
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
};

// A part that is not in the package comes back as an empty string, so a search in it fails as an
// ordinary expectation.
std::string part(const dcs::Bytes& data, const std::string& name)
{
    const ZipParts zip(data, "x");
    return zip.read(name).value_or("");
}

} // namespace

TEST(SheetFill, SheetPartEqualsTheExpectedPart)
{
    // Each row sets up one case: row 1 is not filled at all, row 2 has empty cells with styles of
    // their own, row 5 has only a row style, column 5 has a default style, and rows 3 and 9 do not
    // exist yet.
    const std::string sheet =
        R"(<?xml version="1.0"?>)"
        R"(<worksheet xmlns="m"><dimension ref="A1:G2"/><cols><col min="5" max="5" style="7"/></cols>)"
        R"(<sheetData><row r="1" spans="1:7"><c r="A1" s="1" t="s"><v>0</v></c><c r="G1"><f>1+2</f></c></row>)"
        R"(<row r="2"><c r="A2" s="2"/><c r="B2" s="3"/></row><row r="5" s="4" customFormat="1"/></sheetData>)"
        R"(<pageMargins left="0.7"/></worksheet>)";
    // Given as row, column, value, and deliberately out of order: row 3 comes before row 2, and B2
    // before A2. The result must still have rows and cells ascending.
    const std::vector<FillCell> cells{{3, 1, std::string("泵<1>&")}, {2, 2, 2.5}, {5, 2, std::string("x")},
                                      {3, 5, -1.25}, {2, 1, std::string(" a ")}, {9, 1, 7.0}};
    // The style of a filled cell comes from the nearest source: B2 keeps its own 3, B5 takes 4
    // from its row, E3 in a new row takes 7 from its column, and A3 and A9 have none. The
    // dimension grows from G2 to G9, because row 9 is now the last and no filled column lies
    // beyond G.
    const std::string expected =
        R"(<?xml version="1.0"?>)"
        R"(<worksheet xmlns="m"><dimension ref="A1:G9"/><cols><col min="5" max="5" style="7"/></cols>)"
        R"(<sheetData><row r="1" spans="1:7"><c r="A1" s="1" t="s"><v>0</v></c><c r="G1"><f>1+2</f></c></row>)"
        R"(<row r="2"><c r="A2" s="2" t="inlineStr"><is><t xml:space="preserve"> a </t></is></c><c r="B2" s="3"><v>2.5</v></c></row>)"
        R"(<row r="3"><c r="A3" t="inlineStr"><is><t xml:space="preserve">泵&lt;1&gt;&amp;</t></is></c><c r="E3" s="7"><v>-1.25</v></c></row>)"
        R"(<row r="5" s="4" customFormat="1"><c r="B5" s="4" t="inlineStr"><is><t xml:space="preserve">x</t></is></c></row>)"
        R"(<row r="9"><c r="A9"><v>7</v></c></row></sheetData>)"
        R"(<pageMargins left="0.7"/></worksheet>)";
    EXPECT_EQ(fillSheetXml(sheet, cells, "t"), expected);
    // No cells: the part as it was.
    EXPECT_EQ(fillSheetXml(sheet, {}, "t"), sheet);
    // An empty table opened up.
    EXPECT_EQ(fillSheetXml("<worksheet><sheetData/></worksheet>", {{1, 1, 1.0}}, "t"),
              R"(<worksheet><sheetData><row r="1"><c r="A1"><v>1</v></c></row></sheetData></worksheet>)");
    // A cell between kept cells, in a sheet whose elements carry a prefix.
    EXPECT_EQ(fillSheetXml(R"(<x:worksheet xmlns:x="m"><x:sheetData><x:row r="1"><x:c r="A1"><x:v>1</x:v></x:c> )"
                           R"(<x:c r="C1" s="2"><x:v>3</x:v></x:c></x:row></x:sheetData></x:worksheet>)",
                           {{1, 2, 2.0}, {2, 1, std::string("t")}}, "t"),
              R"(<x:worksheet xmlns:x="m"><x:sheetData><x:row r="1"><x:c r="A1"><x:v>1</x:v></x:c> <x:c r="B1"><x:v>2</x:v></x:c>)"
              R"(<x:c r="C1" s="2"><x:v>3</x:v></x:c></x:row><x:row r="2"><x:c r="A2" t="inlineStr"><x:is>)"
              R"(<x:t xml:space="preserve">t</x:t></x:is></x:c></x:row></x:sheetData></x:worksheet>)");
    // A rewritten row tag keeps its attributes' names as written, prefixes and all.
    EXPECT_EQ(fillSheetXml(R"(<x:worksheet xmlns:x="m"><x:sheetData><x:row r="1" x14ac:dyDescent="0.2" a:="2"/></x:sheetData></x:worksheet>)",
                           {{1, 1, 1.0}}, "t"),
              R"(<x:worksheet xmlns:x="m"><x:sheetData><x:row r="1" x14ac:dyDescent="0.2" a:="2"><x:c r="A1"><x:v>1</x:v></x:c>)"
              R"(</x:row></x:sheetData></x:worksheet>)");
    // Neither input has a complete table: the first has no sheetData, the second never closes it.
    // Both must throw, since a returned sheet would silently lack the values.
    EXPECT_THROW(fillSheetXml("<worksheet/>", {{1, 1, 1.0}}, "t"), WorkbookError);
    EXPECT_THROW(fillSheetXml("<worksheet><sheetData>", {{1, 1, 1.0}}, "t"), WorkbookError);
}

TEST(TemplateFiller, KeepsEveryOtherPartAndIsReadBack)
{
    // The title is in capitals and the file name in small letters, so the lookup must ignore case
    // and return the name as it is on disk.
    const WorkbookTemplate t = findTemplate(kFixtures, "TEMPLATE");
    EXPECT_EQ(t.form, WorkbookForm::OpenXml);
    EXPECT_EQ(t.path.filename(), "template.xltx");
    const std::vector<FillCell> cells{{3, 1, std::string("泵出口压力")}, {3, 2, std::string("AV")}, {4, 3, 12.0}};
    const dcs::Bytes filled = fillTemplate(t, cells);
    const dcs::Bytes source = dcs::readFile(t.path);

    const ZipParts before(source, "before");
    const ZipParts after(filled, "after");
    EXPECT_EQ(before.names(), after.names());
    for (const std::string& name : before.names()) {
        // These three parts are meant to change: the filled sheet, the content type and the
        // recalculation flag. Each is checked separately below.
        if (name == "xl/worksheets/sheet1.xml" || name == "[Content_Types].xml" || name == "xl/workbook.xml")
            continue;
        EXPECT_EQ(before.read(name), after.read(name)) << name;
    }
    const std::string types = *after.read("[Content_Types].xml");
    // A template and a workbook differ in the content type of their main part. The result is used
    // as an .xlsx, so the template type must be gone as well as the workbook type present.
    EXPECT_NE(types.find("spreadsheetml.sheet.main+xml"), std::string::npos);
    EXPECT_EQ(types.find("template.main+xml"), std::string::npos);
    // Results stored with the formulas may predate the filled values; this flag makes the
    // spreadsheet program compute them again on opening.
    EXPECT_NE(after.read("xl/workbook.xml")->find("fullCalcOnLoad=\"1\""), std::string::npos);

    // Our reader: heading, formula cell and the second sheet kept, the values written.
    const Workbook book = openWorkbookBytes(filled, "filled.xlsx");
    const Sheet* s = book.sheet("sheet1");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->cell(1, 1).text, "Nexlo关系表");
    EXPECT_EQ(s->cell(2, 3).text, "DCS点名");
    EXPECT_EQ(s->cell(3, 1).text, "泵出口压力");
    EXPECT_EQ(s->cell(4, 3).number, 12);
    ASSERT_NE(book.sheet("说明"), nullptr);
    EXPECT_EQ(book.sheet("说明")->cell(1, 1).text, "第二张表");
    // The styled cell B3 keeps its style; the formula stays.
    const std::string sheet = part(filled, "xl/worksheets/sheet1.xml");
    EXPECT_NE(sheet.find("<f>1+2</f>"), std::string::npos);
    const std::string templateSheet = part(source, "xl/worksheets/sheet1.xml");
    // Takes the first s=" after the cell's reference, up to but without the closing quote: r="B3"
    // s="5" gives s="5. It relies on the style following the reference in the same tag; a cell
    // without a style would yield that of a later one.
    const auto styleOf = [](const std::string& xml, const std::string& ref) {
        const auto at = xml.find("r=\"" + ref + "\"");
        const auto s = xml.find("s=\"", at);
        return xml.substr(s, xml.find('"', s + 3) - s);
    };
    // Compared with the template and not with a fixed number, so the fixture's styles may be
    // renumbered.
    EXPECT_EQ(styleOf(sheet, "B3"), styleOf(templateSheet, "B3"));

    // An independent reader.
    TempFolder folder;
    const auto file = folder.path / "filled.xlsx";
    dcs::writeFileAtomic(file, filled);
    const std::string script = "/usr/bin/python3 -c \"import openpyxl,sys; b=openpyxl.load_workbook(sys.argv[1]); s=b['sheet1'];"
                               " print(s['A1'].value, s['A3'].value, s['B3'].value, s['C4'].value, s['G1'].value,"
                               " s['B3'].fill.fgColor.rgb, b.sheetnames[1])\" " +
                               file.string() + " > " + (folder.path / "out.txt").string();
    // Any Python error, a missing openpyxl included, gives a nonzero status; the test stops here,
    // as there would be no output to compare.
    ASSERT_EQ(std::system(script.c_str()), 0);
    std::ifstream in(folder.path / "out.txt");
    std::string line;
    std::getline(in, line);
    // openpyxl shows formulas as text unless asked for stored results, hence =1+2. The colour
    // shows that the style number of B3 still leads to the same fill in the styles part.
    EXPECT_EQ(line, "Nexlo关系表 泵出口压力 AV 12 =1+2 00FFFF00 说明");
}

TEST(TemplateFiller, RefusalsWithTheirMessages)
{
    // Only a WorkbookError is turned into its message; another exception escapes and fails the
    // test. Without an exception the text is "no error", which contains none of the fragments
    // searched for.
    const auto messageOf = [](auto&& f) {
        try {
            f();
        } catch (const WorkbookError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // A binary template is found but refused, naming the file and asking for an ".xltx".
    const WorkbookTemplate binary = findTemplate(kFixtures, "binary");
    EXPECT_EQ(binary.form, WorkbookForm::Binary);
    const std::string refused = messageOf([&] { (void)fillTemplate(binary, {{3, 1, 1.0}}); });
    EXPECT_NE(refused.find("binary.xlt"), std::string::npos) << refused;
    EXPECT_NE(refused.find("另存为.xltx模板"), std::string::npos) << refused;
    // Titles that could lead out of the template folder, with either kind of slash, and the empty
    // one are refused as invalid, a different message from that for a well-formed title without a
    // file.
    for (const char* title : {"../x", "a/b", "..", "a\\b", ""})
        EXPECT_NE(messageOf([&] { (void)findTemplate(kFixtures, title); }).find("无效"), std::string::npos) << title;
    EXPECT_NE(messageOf([&] { (void)findTemplate(kFixtures, "nothing"); }).find("找不到模板"), std::string::npos);
}

TEST(WorkbookOutput, WholeFilesOfTheirOwnOrNone)
{
    TempFolder folder;
    const auto when = std::chrono::system_clock::from_time_t(1700000000);
    // Four bytes are enough, since saving is expected to store what it is given unchanged.
    const dcs::Bytes data{'P', 'K', 3, 4};
    const auto first = saveWorkbook(data, folder.path, "导出", when);
    // Same title and same time again: the second file must get a name of its own, ending in _2,
    // and leave the first untouched.
    const auto second = saveWorkbook(data, folder.path, "导出", when);
    EXPECT_NE(first, second);
    EXPECT_EQ(first.extension(), ".xlsx");
    // The moment falls on the 14th or the 15th depending on the local time zone, so the name is
    // compared only up to the first digit of the day.
    EXPECT_EQ(first.filename().string().rfind("导出_2023111", 0), 0u) << first;
    EXPECT_EQ(second.stem().string().substr(second.stem().string().size() - 2), "_2");
    struct stat st {};
    ASSERT_EQ(::stat(first.c_str(), &st), 0);
    // The mask drops the file type bits from st_mode and leaves the permissions: read and write
    // for the owner only.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(dcs::readFile(first), data);
    // A folder that cannot be written leaves no file.
    EXPECT_THROW(saveWorkbook(data, folder.path / "missing", "x", when), WorkbookError);
    // Two entries are the two saved files, so no temporary file was left behind and the missing
    // folder was not created. Count before the block below, which adds a folder here.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.path))
        ++files;
    EXPECT_EQ(files, 2u);

    // The setting names the folder; the default one is the user's own below the temporary folder
    // (here the test's), closed to others.
    {
        // The folder does not exist yet, so the call has to create it. The block ends this setting
        // before the default is tried.
        const dcs::processtest::ScopedEnvironment setting("DCS_WORKBOOK_DIR", (folder.path / "out").string());
        EXPECT_EQ(workbookOutputFolder(), folder.path / "out");
        EXPECT_TRUE(std::filesystem::is_directory(folder.path / "out"));
    }
    const dcs::processtest::ScopedEnvironment noSetting("DCS_WORKBOOK_DIR", std::nullopt);
    // Sends the default folder into the test's own, so that it is removed with it. Both settings
    // must stay in scope until workbookOutputFolder has been called.
    const dcs::processtest::ScopedEnvironment temporary("TMPDIR", folder.path.string());
    const auto own = workbookOutputFolder();
    // The user's number in the name keeps users who share one temporary folder apart.
    EXPECT_EQ(own, folder.path / ("dcs-workbooks-" + std::to_string(::getuid())));
    ASSERT_EQ(::stat(own.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}
