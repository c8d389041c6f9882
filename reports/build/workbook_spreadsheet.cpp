// Reports written into copies of the users' workbook templates.
#include "reports/build/workbook_spreadsheet.h"

#include "platform/paths/paths.h"
#include "platform/workbook/workbook_output.h"

#include <chrono>

namespace dcs::reports {

std::filesystem::path templatesFolder(const std::filesystem::path& programFolder)
{
    return resolvePath(programFolder, kTemplatesFolder);
}

namespace {

// A file name part from a report name: separators and control characters become "_".
std::string fileBase(const std::string& name)
{
    std::string base = name.empty() ? std::string("报表") : name;
    // Works byte by byte. The cast matters where char is signed: the bytes of Chinese letters
    // would be negative there, count as below 0x20 and become "_". "a/b" gives "a_b".
    for (char& c : base)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20)
            c = '_';
    return base;
}

} // namespace

WorkbookSpreadsheet::WorkbookSpreadsheet(std::filesystem::path templates, std::filesystem::path outputFolder,
                                         std::string reportName, Opener opener, Log& log)
    : m_templates(std::move(templates)), m_output(std::move(outputFolder)), m_reportName(std::move(reportName)),
      m_opener(std::move(opener)), m_log(log)
{
}

// Must come before Saved(true). The template is kept only once nothing has thrown, so a refused
// title leaves m_template as it was.
void WorkbookSpreadsheet::Add(const std::string& templateTitle)
{
    try {
        workbook::WorkbookTemplate found = workbook::findTemplate(m_templates, templateTitle);
        if (found.form != workbook::WorkbookForm::OpenXml)
            (void)workbook::fillTemplate(found, {}); // throws the refusal that names the file
        m_template = std::move(found);
    } catch (const workbook::WorkbookError& e) {
        // Workbook errors are passed on as SpreadsheetError with their text unchanged; Saved does
        // the same.
        throw SpreadsheetError(e.what());
    }
}

// Selects nothing: cells go to the one fillable sheet anyway, so any other name is refused.
void WorkbookSpreadsheet::Item(const std::string& sheetName)
{
    if (!workbook::equalsIgnoringCase(sheetName, workbook::kFilledSheet))
        throw SpreadsheetError("只能填写模板的工作表“" + std::string(workbook::kFilledSheet) + "”");
}

// Only collects the cell; nothing reaches a file until Saved. Both number types become double,
// which holds every float and int32 exactly.
void WorkbookSpreadsheet::Item(std::int32_t row, std::int32_t column, const CellValue& value)
{
    workbook::FillCell cell{row, column, 0.0};
    if (const auto* text = std::get_if<std::string>(&value))
        cell.value = *text;
    else if (const auto* f = std::get_if<float>(&value))
        cell.value = static_cast<double>(*f);
    else
        cell.value = static_cast<double>(std::get<std::int32_t>(value));
    m_cells.push_back(std::move(cell));
}

// The one place that writes. It does so once: after a successful save further calls return at
// once, and cells added later are not written.
void WorkbookSpreadsheet::Saved(bool saved)
{
    if (!saved || m_saved)
        return;
    if (!m_template)
        throw SpreadsheetError("没有报表工作簿");
    try {
        const Bytes filled = workbook::fillTemplate(*m_template, m_cells);
        const std::filesystem::path folder = m_output.empty() ? workbook::workbookOutputFolder() : m_output;
        std::error_code ec;
        // True only if the folder was created just now, so an existing folder keeps its
        // permissions.
        if (std::filesystem::create_directories(folder, ec))
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
        m_saved = workbook::saveWorkbook(filled, folder, fileBase(m_reportName), std::chrono::system_clock::now());
    } catch (const workbook::WorkbookError& e) {
        throw SpreadsheetError(e.what());
    }
}

// Has an effect only after a successful Saved(true). The message with the path appears when there
// is no opener or the opener returns false.
void WorkbookSpreadsheet::Visible(bool visible)
{
    if (!visible || !m_saved)
        return;
    if (m_opener && m_opener(*m_saved))
        return;
    m_log.Show(Message{"报表已保存为 " + m_saved->string(), "注意", MessageKind::Information});
}

} // namespace dcs::reports
