// The sample project's report files.
#include "sample_plant/project/sample_reports.h"

#include "platform/file/file.h"
#include "reports/build/workbook_spreadsheet.h"
#include "reports/manage/point_chooser_source.h"
#include "reports/model/tabulo_doc.h"
#include "sample_plant/project/sample_files.h"

#include <memory>

namespace dcs::sample {

namespace {

// The report's points, in their rows' order.
constexpr const char* kReportPoints[] = {"LAB10AA101", "LAB10CP001", "LAB10AP001XB01", "LAB10AP001XA01",
                                         "LAB10AP001XA02"};

} // namespace

// Walks the wanted tags and, for each, the normal records. The outer loop fixes the order of rows:
// LAB10AA101 comes first here although LAB10CP001 stands before it in the history definitions.
reports::CCurrentForm SampleInstantReport(const history::HistoryDefinitions& defs, const PointDatabase& db)
{
    reports::CCurrentForm form;
    form.m_strFormName = kSampleReportName;
    form.m_strTemplate = kSampleReportTemplate;
    form.m_nStartRow = 3;
    form.m_nStartCol = 1;
    form.m_nPerRow = 1;
    const reports::PointChooserSource source{defs, db, {}};
    // The loop below uses one index for these lines and for m_NormalList, so it relies on line i
    // describing record i.
    const std::vector<std::string> lines = reports::RecordLines(defs, reports::RecordList::Normal);
    for (const char* tag : kReportPoints) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (defs.m_NormalList.GetAt(i)->m_strName != tag)
                continue;
            // A point the chooser does not find adds no row, and the search for this tag still
            // ends: only its first record counts.
            if (const auto p = reports::ChoosePoint(source, reports::RecordList::Normal, lines[i]))
                form.AddPoint(p->name, p->desc, p->unit, p->number, p->kind);
            break;
        }
    }
    return form;
}

void WriteSampleReports(const std::filesystem::path& programFolder, const history::HistoryDefinitions& defs,
                        const PointDatabase& db)
{
    const std::filesystem::path templates = reports::templatesFolder(programFolder);
    // Also creates the parent folder Project/Tabulo, where the report list is written below.
    std::filesystem::create_directories(templates);
    // The file takes its name from the same constant as the form's m_strTemplate, which holds it
    // without the extension.
    writeFileAtomic(templates / (std::string(kSampleReportTemplate) + ".xltx"), InstantReportTemplate());
    CTypedObList<reports::CForm> list;
    list.AddTail(std::make_shared<reports::CCurrentForm>(SampleInstantReport(defs, db)));
    writeFileAtomic(reports::reportListPath(programFolder), reports::storeReportList(list));
}

} // namespace dcs::sample
