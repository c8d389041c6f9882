// A day report written through the workbook library into a copy of a template with a heading,
// styled value cells and a formula, read back by an independent reader (python3-openpyxl): the
// same cells as the recording spreadsheet, the template's heading, styles and formula kept; the
// refusals of a binary template, of a template nested too deeply and of a title with a path.
#include "platform/file/file.h"
#include "platform/workbook/testing/crafted_workbooks.h"
#include "reports/build/workbook_spreadsheet.h"
#include "reports/testing/report_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace dcs;
using namespace dcs::reports;
using namespace dcs::reports::testing;
namespace ht = dcs::history::testing;

namespace {

const std::filesystem::path kFixtures = std::filesystem::path(DCS_TEST_DATA_DIR) / "tests/fixtures";


CDayForm dayReport(const std::string& title)
{
    CDayForm day;
    day.m_strFormName = "一号机日报";
    day.m_strTemplate = title;
    day.m_nStartRow = 3;
    day.m_tDate = CTime{ht::localTime(2005, 4, 2)};
    day.m_nDataInterval = 5;
    day.AddPoint("AI01", "主汽温度", "℃", kAnalogPoint, 0);
    day.AddPoint("DI02", "给水泵", "次", kDigitalPoint, 4);
    return day;
}

// Every cell of sheet1 as "row<TAB>column<TAB>value" (numbers as floats), then the heading's
// boldness, the fill and format of D3 and the formula of D10.
std::string readBack(const std::filesystem::path& file, const std::filesystem::path& out)
{
    const std::string script =
        "/usr/bin/python3 -c \"import openpyxl,sys\n"
        "b=openpyxl.load_workbook(sys.argv[1]); s=b['sheet1']\n"
        "for row in s.iter_rows():\n"
        "  for c in row:\n"
        "    if c.value is None: continue\n"
        "    v=c.value if isinstance(c.value,str) else repr(float(c.value))\n"
        "    print('%d\\t%d\\t%s' % (c.row, c.column, v))\n"
        "print('bold', s['A1'].font.b, s['D3'].fill.fgColor.rgb, s['H7'].number_format, s['D10'].value)\" '" +
        file.string() + "' > '" + out.string() + "'";
    if (std::system(script.c_str()) != 0)
        return "python3-openpyxl failed";
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string cellLine(const std::pair<std::int32_t, std::int32_t>& at, const CellValue& v)
{
    std::string value;
    if (const auto* s = std::get_if<std::string>(&v))
        value = *s;
    else {
        const double d = std::holds_alternative<float>(v) ? std::get<float>(v) : std::get<std::int32_t>(v);
        std::ostringstream o;
        o << d;
        value = o.str().find('.') == std::string::npos ? o.str() + ".0" : o.str();
    }
    return std::to_string(at.first) + "\t" + std::to_string(at.second) + "\t" + value + "\n";
}

} // namespace

class WorkbookReports : public ::testing::Test {
protected:
    WorkbookReports()
    {
        folder.writeHistoryFiles();
        const auto templates = folder.home() / "Project/Tabulo/Templates";
        std::filesystem::create_directories(templates);
        for (const auto& entry : std::filesystem::directory_iterator(kFixtures))
            std::filesystem::copy_file(entry.path(), templates / entry.path().filename());
    }

    // Builds into a workbook in the output folder; the written file, if any.
    std::optional<std::filesystem::path> buildWorkbook(const CForm& form)
    {
        ReportEnvironment env = folder.environment(nullptr, log, "10.0.0.1");
        std::optional<std::filesystem::path>* saved = &written;
        env.spreadsheet = [this, saved](const CForm& f) -> std::unique_ptr<ISpreadsheet> {
            auto s = std::make_unique<RecordingWorkbook>(templatesFolder(folder.home()), output(), f.m_strFormName,
                                                         log, saved);
            return s;
        };
        ReportBuilder builder(env);
        written.reset();
        form.BuildReport(builder);
        return written;
    }
    std::filesystem::path output() const { return folder.home() / "out"; }
    bool outputEmpty() const
    {
        return !std::filesystem::exists(output()) || std::filesystem::is_empty(output());
    }

    // The workbook spreadsheet, telling the test what it wrote.
    class RecordingWorkbook : public WorkbookSpreadsheet {
    public:
        RecordingWorkbook(std::filesystem::path templates, std::filesystem::path out, std::string name, Log& log,
                          std::optional<std::filesystem::path>* saved)
            : WorkbookSpreadsheet(std::move(templates), std::move(out), std::move(name), nullptr, log), m_saved(saved)
        {
        }
        void Visible(bool visible) override
        {
            WorkbookSpreadsheet::Visible(visible);
            *m_saved = savedFile();
        }

    private:
        std::optional<std::filesystem::path>* m_saved;
    };

    ReportFolder folder{"tabulo_workbook"};
    RecordingLog log;
    std::optional<std::filesystem::path> written;
};

TEST_F(WorkbookReports, FilledTemplateHoldsTheRecordedCellsAndKeepsItsLayout)
{
    const CDayForm day = dayReport("日报");
    auto record = std::make_shared<SpreadsheetRecord>();
    {
        ReportBuilder fake(folder.environment(record, log, "10.0.0.1"));
        day.BuildReport(fake);
    }
    const auto file = buildWorkbook(day);
    ASSERT_TRUE(file) << (log.texts().empty() ? "" : log.texts().back());
    EXPECT_EQ(file->parent_path(), output());
    EXPECT_EQ(file->extension(), ".xlsx");
    EXPECT_EQ(std::filesystem::status(*file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // Without a desktop the path is told.
    ASSERT_FALSE(log.messages().empty());
    EXPECT_NE(log.messages().back().text.find(file->string()), std::string::npos);

    // The template's cells, then the report's in row and column order.
    std::map<std::pair<std::int32_t, std::int32_t>, CellValue> expected = record->cells;
    expected[{1, 1}] = std::string("一号机组日报");
    const char* heads[] = {"时间", "点名", "描述", "数值", "单位", "点名", "描述", "数值", "单位"};
    for (int c = 0; c < 9; ++c)
        expected[{2, c + 1}] = std::string(heads[c]);
    expected[{10, 3}] = std::string("合计");
    expected[{10, 4}] = std::string("=SUM(D3:D8)");
    std::string lines;
    for (const auto& [at, v] : expected)
        lines += cellLine(at, v);
    EXPECT_EQ(record->cells.size(), 5u * 9u);
    EXPECT_EQ(readBack(*file, folder.home() / "cells.txt"), lines + "bold True FFFFCC00 0.00 =SUM(D3:D8)\n");
}

TEST_F(WorkbookReports, BadTemplatesAndPathTitleEndTheBuildWritingNothing)
{
    // A template whose sheet nests 9,000,000 elements (the fill took 1.27 GB).
    writeFileAtomic(templatesFolder(folder.home()) / "嵌套.xltx",
                    workbook::testing::workbookWithNestedPart("xl/worksheets/sheet1.xml", 9000000));
    const struct {
        const char* title;
        const char* names;
    } cases[] = {{"旧模板", "旧模板.xlt"},
                 {"../x", "../x"},
                 {"没有", "没有"},
                 {"嵌套", "嵌套.xltx”无法读取: xl/worksheets/sheet1.xml 嵌套超过64层"}};
    for (const auto& c : cases) {
        EXPECT_FALSE(buildWorkbook(dayReport(c.title))) << c.title;
        const std::string text = log.texts().back();
        EXPECT_EQ(text.rfind("创建Excel服务失败!", 0), 0u) << text;
        EXPECT_NE(text.find(c.names), std::string::npos) << text;
        EXPECT_TRUE(outputEmpty());
    }
    EXPECT_NE(log.texts().front().find(".xltx"), std::string::npos) << log.texts().front();
}
