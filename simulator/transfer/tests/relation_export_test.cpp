// The export of relations: the cells of each relation and the sample template filled with them,
// read back by our reader and by an independent one.
#include "platform/file/file.h"
#include "platform/workbook/template_filler.h"
#include "sample_plant/project/sample_files.h"
#include "simulator/transfer/relation_export.h"
#include "simulator/transfer/tests/transfer_points.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace dcs::simulator;
using dcs::workbook::FillCell;

namespace {

// Sets just the two names and the two kind letters. Number, index and direction stay as
// CRelationshipItem constructs them, so what the tests expect in the cells has to follow from
// names and letters.
void addRelation(RelationTable& table, const char* sim, char simType, const char* dcs, char dcsKind)
{
    auto r = std::make_shared<CRelationshipItem>();
    r->m_strSimName = sim;
    r->m_cSimType = simType;
    r->m_strDcsName = dcs;
    r->m_cDcsKind = dcsKind;
    table.m_listRelation.AddTail(std::move(r));
}

// Linear search for the first cell at that position. "(none)" means that no cell was produced
// there, which differs from a cell with empty text. A cell holding another type than a string
// makes std::get throw, which fails the test.
std::string textAt(const std::vector<FillCell>& cells, std::int32_t row, std::int32_t column)
{
    for (const FillCell& c : cells)
        if (c.row == row && c.column == column)
            return std::get<std::string>(c.value);
    return "(none)";
}

// A folder holding the sample project's export template, removed afterwards.
class SampleTemplateFolder {
public:
    // The process id in the folder name keeps test processes that run at the same time from
    // sharing a folder and removing each other's template.
    SampleTemplateFolder()
        : m_path(std::filesystem::temp_directory_path() / ("dcs_export_template_" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(m_path);
        dcs::writeFileAtomic(m_path / "Nexlo导出模板.xltx", dcs::sample::NexloExportTemplate());
    }
    ~SampleTemplateFolder()
    {
        // With an error code remove_all reports a failure instead of throwing; an exception
        // leaving the destructor would end the whole test program.
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    // A copy would remove the same folder a second time, and while the other object still uses it.
    SampleTemplateFolder(const SampleTemplateFolder&) = delete;
    SampleTemplateFolder& operator=(const SampleTemplateFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace

TEST(RelationExport, CellsOfEachRelation)
{
    TransferPoints p;
    addRelation(p.table, "SIM_A1", 'A', "FW_FLOW", 'a');
    // The case of the DCS letter matters: 'a' in the relation above comes out as "AI", 'D' here as
    // "DO".
    addRelation(p.table, "SIM_D1", 'D', "PUMP_CMD", 'D');
    addRelation(p.table, "SIM_X", 'x', "GONE", 'r'); // the DCS point is no longer there
    addRelation(p.table, "SIM_A2", 'A', "VALVE", 'q');
    int advanced = 0;
    const auto cells = ExportCells(p.table, p.points, p.tables(), [&] { ++advanced; });
    // The callback runs once for each relation, also for those whose DCS point is not found.
    EXPECT_EQ(advanced, 4);
    // Four relations of five columns give 20 cells, less the two missing descriptions.
    EXPECT_EQ(cells.size(), 18u);
    // The DCS point of row 5 is gone, and row 6's kind letter is unknown (not found by it): no
    // description cell.
    const std::vector<std::string> expected{"SIM_A1", "AV", "FW_FLOW", "AI", "描述FW_FLOW",
                                            "SIM_D1", "DV", "PUMP_CMD", "DO", "描述PUMP_CMD",
                                            "SIM_X", "ERRORTYPE", "GONE", "RT", "(none)",
                                            "SIM_A2", "AV", "VALVE", "ERRORTYPE", "(none)"};
    // Five expected texts make one sheet row, starting at row 3 below the headings. For example i
    // = 14 is row 3 + 14 / 5 = 5 and column 1 + 14 % 5 = 5, the missing description of "GONE".
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(textAt(cells, static_cast<std::int32_t>(3 + i / 5), static_cast<std::int32_t>(1 + i % 5)), expected[i])
            << i;
}

TEST(RelationExport, SampleTemplateFilledAndReadBack)
{
    const SampleTemplateFolder folder;
    const auto t = dcs::workbook::findTemplate(folder.path(), kExportTemplateTitle);
    ASSERT_EQ(t.form, dcs::workbook::WorkbookForm::OpenXml);
    // The unfilled template, opened as the reference that both filled workbooks are compared with.
    const auto heading = dcs::workbook::openWorkbook(t.path);

    // An empty table: the template's cells only.
    {
        const auto filled = dcs::workbook::openWorkbookBytes(dcs::workbook::fillTemplate(t, {}), "empty.xlsx");
        const auto* s = filled.sheet("sheet1");
        // Asserted, not expected, because the lines below dereference the sheet.
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->lastRow(), heading.sheet("sheet1")->lastRow());
        EXPECT_EQ(s->cell(2, 1).text, heading.sheet("sheet1")->cell(2, 1).text);
    }

    TransferPoints p;
    addRelation(p.table, "泵出口压力", 'A', "FW_FLOW", 'a');
    addRelation(p.table, "SIM_D1", 'D', "GONE", 'D');
    // No progress callback this time; the argument may be left out.
    const dcs::Bytes bytes = dcs::workbook::fillTemplate(t, ExportCells(p.table, p.points, p.tables()));
    const auto book = dcs::workbook::openWorkbookBytes(bytes, "filled.xlsx");
    const auto* s = book.sheet("sheet1");
    ASSERT_NE(s, nullptr);
    // Rows 1 and 2 belong to the template and must come through the filling unchanged in all five
    // columns.
    for (std::int32_t c = 1; c <= 5; ++c) {
        EXPECT_EQ(s->cell(1, c), heading.sheet("sheet1")->cell(1, c));
        EXPECT_EQ(s->cell(2, c), heading.sheet("sheet1")->cell(2, c));
    }
    EXPECT_EQ(s->cell(3, 1).text, "泵出口压力");
    EXPECT_EQ(s->cell(3, 5).text, "描述FW_FLOW");
    EXPECT_EQ(s->cell(4, 4).text, "DO");
    // "GONE" has no point and so no description cell; the reader shows that place as Empty, and
    // openpyxl below prints it as None.
    EXPECT_EQ(s->cell(4, 5).kind, dcs::workbook::CellKind::Empty);

    // python3-openpyxl reads the same.
    const auto file = std::filesystem::temp_directory_path() / ("export-" + std::to_string(::getpid()) + ".xlsx");
    dcs::writeFileAtomic(file, bytes);
    const auto out = file.string() + ".txt";
    // The shell gets the Python source in double quotes, so the strings inside it use single
    // quotes. Rows 2 to 4 are joined with '|' into a single line of 15 values, which is why one
    // getline is enough. The heading row 2 gives the first five.
    const std::string script = "/usr/bin/python3 -c \"import openpyxl,sys; s=openpyxl.load_workbook(sys.argv[1])['sheet1'];"
                               " print('|'.join(str(s.cell(row=r, column=c).value) for r in (2,3,4) for c in range(1,6)))\" " +
                               file.string() + " > " + out;
    // A non-zero exit status, as when Python or openpyxl is not installed, stops the test here
    // before any output is compared.
    ASSERT_EQ(std::system(script.c_str()), 0);
    std::ifstream in(out);
    std::string line;
    std::getline(in, line);
    std::filesystem::remove(file);
    std::filesystem::remove(out);
    EXPECT_EQ(line, "SIM点名|SIM类型|DCS点名|DCS类型|DCS描述|泵出口压力|AV|FW_FLOW|AI|描述FW_FLOW|SIM_D1|DV|GONE|DO|None");
}
