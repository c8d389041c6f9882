// The spreadsheet operations over the workbook library: Add finds the template by its bare title in
// the templates folder, Item puts collect the cells, Saved fills a copy of the template and writes
// it whole into the user's output folder, Visible opens it for the user (or, without a desktop,
// tells where it is).
#pragma once

#include "platform/log/log.h"
#include "platform/workbook/template_filler.h"
#include "reports/build/spreadsheet.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dcs::reports {

inline constexpr const char* kTemplatesFolder = "\\Project\\Tabulo\\Templates";

// The templates folder below the program folder.
std::filesystem::path templatesFolder(const std::filesystem::path& programFolder);

class WorkbookSpreadsheet : public ISpreadsheet {
public:
    // Opens a document with the desktop's program; false when there is none.
    using Opener = std::function<bool(const std::filesystem::path&)>;

    // `outputFolder` empty: the user's output folder of workbooks. `reportName` names the file.
    WorkbookSpreadsheet(std::filesystem::path templates, std::filesystem::path outputFolder, std::string reportName,
                        Opener opener, Log& log);

    void Workbooks() override {}
    void Add(const std::string& templateTitle) override;
    void Worksheets() override {}
    void Item(const std::string& sheetName) override;
    void Cells() override {}
    void Item(std::int32_t row, std::int32_t column, const CellValue& value) override;
    void Saved(bool saved) override;
    void Visible(bool visible) override;

    // The written workbook, once saved.
    const std::optional<std::filesystem::path>& savedFile() const { return m_saved; }

private:
    std::filesystem::path m_templates;
    std::filesystem::path m_output;
    std::string m_reportName;
    Opener m_opener;
    Log& m_log;
    std::optional<workbook::WorkbookTemplate> m_template;
    std::vector<workbook::FillCell> m_cells;
    std::optional<std::filesystem::path> m_saved;
};

} // namespace dcs::reports
