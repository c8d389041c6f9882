// Workbook templates: found by bare title in a folder, told apart by their content, and filled
// into a new workbook that keeps the template's layout.
#pragma once

#include "platform/bytes/bytes.h"
#include "platform/workbook/sheet_fill.h"
#include "platform/workbook/workbook.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace dcs::workbook {

// The sheet that is filled.
constexpr const char* kFilledSheet = "sheet1";

struct WorkbookTemplate {
    std::filesystem::path path;
    WorkbookForm form = WorkbookForm::Unknown;
};

// "<title>.xlt", else "<title>.xltx" in `folder`, letter case ignored, with its form read from its
// first bytes. Throws WorkbookError for a title with a path separator or "..", for a template that
// is not there, and for a file that is no workbook.
WorkbookTemplate findTemplate(const std::filesystem::path& folder, std::string_view title);

// A new workbook from an Office Open XML template: every part copied unchanged except the part of
// the sheet "sheet1" (the cells written into it, see fillSheetXml), the content type of a
// template changed to a workbook's, and the workbook told to recalculate on opening. A binary
// template cannot be filled here: WorkbookError naming the file and asking for an ".xltx" copy.
Bytes fillTemplate(const WorkbookTemplate& workbookTemplate, const std::vector<FillCell>& cells);
// The same for template bytes in memory; `name` stands for the file in messages.
Bytes fillTemplateBytes(ByteView data, const std::string& name, const std::vector<FillCell>& cells);

} // namespace dcs::workbook
