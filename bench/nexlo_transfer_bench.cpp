// Nexlo's import and export through workbooks at scale: a generated ".xlsx" and ".xls" of 10,000
// relation rows imported against 50,000 DCS points and 50,000 simulator points, then the 10,000
// relations exported into the sample template. Prints its own figures (goal on one core: import
// within 5 s, export within 2 s).
#include "platform/file/file.h"
#include "platform/text/text.h"
#include "platform/workbook/template_filler.h"
#include "platform/workbook/workbook_output.h"
#include "sample_plant/project/sample_files.h"
#include "simulator/testing/fake_simulator_host.h"
#include "simulator/transfer/relation_export.h"
#include "simulator/transfer/relation_import.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace dcs;
using namespace dcs::simulator;

namespace {

constexpr int kRows = 10000;
constexpr int kPerKind = 50000 / 6 + 1; // six kinds, 50,000 DCS points in all

std::string tag(const char* kind, int i)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%05d", kind, i);
    return buf;
}

template <class T, class List>
void fill(List& list, const char* kind, int base)
{
    for (int i = 0; i < kPerKind; ++i) {
        auto p = std::make_shared<T>();
        p->m_pointNumber = base + i;
        p->m_tag = tag(kind, i);
        p->m_description = "描述" + p->m_tag;
        list.AddTail(std::move(p));
    }
}

double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Row i: a simulator point near the end of its table with a DCS point near the end of its list.
workbook::FillCell cell(int row, int column, std::string text) { return {row, column, std::move(text)}; }

} // namespace

int main()
{
    DcsPointLists points;
    fill<NexloAI>(points.m_listAI, "AI", 0);
    fill<NexloRT>(points.m_listRT, "RT", 10000);
    fill<NexloTC>(points.m_listTC, "TC", 20000);
    fill<NexloDI>(points.m_listDI, "DI", 30000);
    fill<NexloAO>(points.m_listAO, "AO", 40000);
    fill<NexloDO>(points.m_listDO, "DO", 50000);
    std::vector<std::optional<std::string>> analog{std::nullopt}, digital{std::nullopt};
    for (int i = 1; i < 25000; ++i) {
        analog.push_back(tag("SA", i));
        digital.push_back(tag("SD", i));
    }
    const Bytes analogBytes = testing::pointTableBytes(analog);
    const Bytes digitalBytes = testing::pointTableBytes(digital);
    const SimulatorTables sim{SimulatorPointTable(analogBytes, 25000), SimulatorPointTable(digitalBytes, 25000)};

    // The rows: DCS inputs fed by analog points, DCS outputs feeding digital points, all found
    // late in their lists.
    std::vector<workbook::FillCell> cells;
    for (int n = 0; n < kRows; ++n) {
        const int row = n + kFirstDataRow;
        const bool input = n % 2 == 0;
        cells.push_back(cell(row, 1, tag(input ? "SA" : "SD", 24999 - n)));
        cells.push_back(cell(row, 2, input ? "AV" : "DV"));
        cells.push_back(cell(row, 3, tag(input ? "TC" : "DO", kPerKind - 1 - n / 2)));
        cells.push_back(cell(row, 4, input ? "TC" : "DO"));
    }
    cells.push_back(cell(kRows + kFirstDataRow, 1, kTableEnd));
    const auto folder = std::filesystem::temp_directory_path() / ("nexlo-transfer-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    writeFileAtomic(folder / "Nexlo导出模板.xltx", sample::NexloExportTemplate());
    const auto sampleTemplate = workbook::findTemplate(folder, kExportTemplateTitle);
    const auto xlsx = folder / "rows.xlsx";
    writeFileAtomic(xlsx, workbook::fillTemplate(sampleTemplate, cells));
    // The binary form through python3-xlwt, from the workbook just written.
    const auto xls = folder / "rows.xls";
    const std::string script = "/usr/bin/python3 -c \"import openpyxl,xlwt,sys; s=openpyxl.load_workbook(sys.argv[1])['sheet1'];"
                               " b=xlwt.Workbook(encoding='utf-8'); w=b.add_sheet('sheet1');"
                               " [w.write(r-1,c-1,s.cell(row=r,column=c).value) for r in range(1,s.max_row+1) for c in range(1,5)"
                               " if s.cell(row=r,column=c).value is not None]; b.save(sys.argv[2])\" " +
                               xlsx.string() + " " + xls.string();
    if (std::system(script.c_str()) != 0) {
        std::fprintf(stderr, "python3-xlwt could not write %s\n", xls.c_str());
        return 1;
    }

    RelationTable table;
    for (const auto& file : {xlsx, xls}) {
        table.m_listRelation.RemoveAll();
        table.ClearSimulatorLinks();
        points.ClearPointLinks();
        const auto start = std::chrono::steady_clock::now();
        const auto book = workbook::openWorkbook(file);
        const double read = seconds(start);
        const auto& sheet = *book.sheet(0);
        const auto rows = ReadImportRows(sheet, CountDataRows(sheet));
        const ImportResult result = ImportRelations(rows, points, sim, table);
        std::printf("import %-5s %d rows: %.3f s (reading %.3f s), %d relations, %d errors\n",
                    file.extension().c_str(), static_cast<int>(rows.size()), seconds(start), read, result.added,
                    result.errors);
    }
    const auto start = std::chrono::steady_clock::now();
    const auto exported = ExportCells(table, points, sim);
    const Bytes bytes = workbook::fillTemplate(sampleTemplate, exported);
    const auto saved = workbook::saveWorkbook(bytes, folder, "Nexlo导出", std::chrono::system_clock::now());
    std::printf("export %d relations: %.3f s (%zu bytes)\n", static_cast<int>(table.m_listRelation.GetCount()),
                seconds(start), bytes.size());
    std::filesystem::remove_all(folder);
    return 0;
}
