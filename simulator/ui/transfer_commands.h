// The main frame's "导入" and "导出": relations read from a workbook into a fresh document, and the
// document's relations written into a workbook made from the export template.
#pragma once

#include <QString>

namespace dcs::simulator {

class CMainFrame;

constexpr const char* kImportQuestion = "确定要从一个Excel文件中导入新的数据吗？";
constexpr const char* kImportCaption = "注意";
constexpr const char* kImportDialogTitle = "导入数据库";
constexpr const char* kImportFilter = "请选择导入数据库的文件(*.xls);;请选择导入数据库的文件(*.xlsx)";
constexpr const char* kImportErrorsQuestion = "导入时发生 %1 个错误，是否查看错误信息？";
constexpr const char* kImportErrorsCaption = "错误";
constexpr const char* kPreparingImport = " 正在准备导入...";
constexpr const char* kCountingRows = " 正在统计行数...";
constexpr const char* kImportNothing = "Excel文件的第一个工作表中没有可导入的数据!";
constexpr const char* kPreparingExport = " 正在准备导出...";
constexpr const char* kExportFileBase = "Nexlo导出";

// The import: the question, the file, the workbook's first sheet read (the only one used) and the
// log created first; only then is a modified table saved, the document reset and the rows
// imported. Cancel, or a workbook or log that cannot be had, leaves the document, its marks and the
// views as they were, with a message. An import that finds no data row says so.
void OnImport(CMainFrame& frame);
// The export: the template "Nexlo导出模板" of the program folder filled with the relations, saved
// into the user's output folder and opened with the desktop's program (or its path shown).
void OnExport(CMainFrame& frame);

} // namespace dcs::simulator
