// The import and export commands of the main frame.
#include "simulator/ui/transfer_commands.h"
#include "platform/ui/programs.h"
#include "platform/workbook/template_filler.h"
#include "platform/workbook/workbook_output.h"
#include "simulator/transfer/import_log.h"
#include "simulator/transfer/relation_export.h"
#include "simulator/transfer/relation_import.h"
#include "simulator/ui/command_progress.h"
#include "simulator/ui/main_frame.h"
#include "simulator/ui/percent_progress_ctrl.h"

#include <QApplication>
#include <QDir>
#include <QStatusBar>

#include <iostream>
#include <memory>

namespace dcs::simulator {

namespace {

// Puts a message without a caption through the session's log, so a test's scripted log receives it
// as well.
void show(CMainFrame& frame, const std::string& text, MessageKind kind = MessageKind::Warning)
{
    frame.session().log().Show(Message{text, {}, kind});
}

} // namespace

// Runs in two halves: question, file choice, reading and log creation may each end the import with
// the relations intact; after that the document is emptied, refilled from the rows and marked
// modified. The exchange stops before the question, so a cancelled import has stopped it too.
void OnImport(CMainFrame& frame)
{
    NexloSession& session = frame.session();
    session.StopExchange();
    Log& log = session.log();
    if (log.Ask(Message{kImportQuestion, kImportCaption, MessageKind::Question}, Buttons::OkCancel) != Answer::Ok)
        return;
    FileDialogRequest request;
    request.caption = QString::fromUtf8(kImportDialogTitle);
    request.filter = QString::fromUtf8(kImportFilter);
    request.suffix = "xls";
    request.folder = QDir::currentPath();
    // A frame without a dialog runner counts as a cancelled dialog.
    const auto file = frame.fileDialog() ? frame.fileDialog()(request) : std::nullopt;
    if (!file)
        return;

    // Held by pointer so that it can be dropped before a message box or the view update, ahead of
    // the function's end.
    std::unique_ptr<CommandProgress> progress = std::make_unique<CommandProgress>(frame, kPreparingImport);
    // Everything that can fail comes before the document is touched.
    std::vector<ImportRow> rows;
    std::unique_ptr<ImportLogFile> importLog;
    try {
        const workbook::Workbook book = workbook::openWorkbook(*file, {.firstSheetOnly = true});
        progress->status(kCountingRows);
        const workbook::Sheet& sheet = *book.sheet(0);
        rows = ReadImportRows(sheet, CountDataRows(sheet));
        // Created inside the try although it is written much later: a log that cannot be created
        // must end the import while the old relations still exist.
        importLog = std::make_unique<ImportLogFile>(session.app().programFolder() / kImportLogName);
    } catch (const std::exception& e) {
        progress.reset();
        show(frame, e.what());
        return;
    }

    CNexloDoc& doc = session.doc();
    // An empty list is replaced without saving, even when marked modified. After OnFileSave the
    // modified flag tells whether the save took place.
    if (!doc.m_listRelation.IsEmpty() && doc.IsModified()) {
        frame.OnFileSave();
        if (doc.IsModified())
            return; // not saved: nothing is dropped
    }
    // The imported table is a new one: "保存" no longer writes the file the last table came from.
    session.NewDocument();
    frame.setDocumentPath({});
    // Stays 0 while the tables are rebuilt and the closing questions are open; no return lies
    // between here and the line that sets it back to 1.
    doc.m_bReady = 0;
    doc.m_listCheck.clear();
    doc.m_listRelation.RemoveAll();
    // Links on both sides belong to the relations just removed, so they are cleared before
    // ImportRelations builds new ones.
    doc.ClearPointLinks();
    doc.ClearSimulatorLinks();

    const auto total = static_cast<std::int32_t>(rows.size());
    // The range is in percent, so the step is derived from the row count. The reference belongs to
    // progress and must not be used after the reset below.
    CPercentProgressCtrl& control = progress->control(0, 100, ImportProgressStep(total));
    const ImportResult result =
        ImportRelations(rows, doc, session.app().simulator().tables(), doc, [&](const std::string& text) {
            control.SetWindowText(QString::fromStdString(text));
            control.StepIt();
        });
    // The result is kept so that a failure is reported once the progress display is gone; it does
    // not undo the import.
    const bool written = importLog->write(result.log);
    progress.reset();
    if (session.hooks().updateAllViews)
        session.hooks().updateAllViews();
    if (!written)
        show(frame, "写入文件失败:" + importLog->path().string());
    // By now the old relations are gone: a workbook without data rows leaves an empty, modified
    // document.
    if (rows.empty())
        show(frame, kImportNothing);

    if (result.errors > 0) {
        QApplication::beep();
        const std::string question = QString::fromUtf8(kImportErrorsQuestion).arg(result.errors).toStdString();
        // The log is opened only on Yes; its path is shown only if that opening fails.
        if (log.Ask(Message{question, kImportErrorsCaption, MessageKind::Error}, Buttons::YesNo) == Answer::Yes &&
            !ui::openDocument(importLog->path())) {
            const std::string where = "导入错误记录: " + importLog->path().string();
            std::cerr << where << '\n';
            show(frame, where, MessageKind::Information);
        }
    }
    doc.SetModifiedFlag(true);
    doc.m_bReady = 1;
}

// Turns the relations into cells, fills the template with them, saves the workbook and opens it.
void OnExport(CMainFrame& frame)
{
    NexloSession& session = frame.session();
    session.StopExchange();
    CNexloDoc& doc = session.doc();
    // Stays empty when a step throws, which is how the code after the block knows there is nothing
    // to open.
    std::filesystem::path saved;
    {
        CommandProgress progress(frame, kPreparingExport);
        try {
            const workbook::WorkbookTemplate found =
                workbook::findTemplate(session.app().programFolder(), kExportTemplateTitle);
            const auto total = static_cast<int>(doc.m_listRelation.GetCount());
            // With no relations the range becomes 0..1, since the control draws nothing for an
            // empty range.
            CPercentProgressCtrl& control = progress.control(0, std::max(total, 1), 1);
            const auto cells = ExportCells(doc, doc, session.app().simulator().tables(), [&] { control.StepIt(); });
            const Bytes bytes = workbook::fillTemplate(found, cells);
            saved = workbook::saveWorkbook(bytes, workbook::workbookOutputFolder(), kExportFileBase,
                                           std::chrono::system_clock::now());
        } catch (const std::exception& e) {
            saved.clear();
            show(frame, e.what());
        }
    }
    if (saved.empty())
        return;
    // The workbook is already saved here, so a failed opening only calls for telling the user
    // where it lies.
    if (!ui::openDocument(saved)) {
        const std::string where = "导出的工作簿: " + saved.string();
        std::cerr << where << '\n';
        show(frame, where, MessageKind::Information);
    }
}

} // namespace dcs::simulator
