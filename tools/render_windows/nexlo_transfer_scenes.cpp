// Scenes: Nexlo's import and export: the import question, the open dialog, the percentage progress
// control over the status bar's first pane at 0 %, 37 % and 100 %, the error question and the
// message of an import without data; the status bar during an automatic matching run; the merge
// dialog 195 after a merge of two files.
#include "tools/render_windows/render.h"

#include "platform/log/box/message_box_log.h"
#include "simulator/frame/testing/nexlo_project.h"
#include "platform/file/file.h"
#include "simulator/ui/folder_tree_ctrl.h"
#include "simulator/ui/main_frame.h"
#include "simulator/ui/merge_file_dlg.h"
#include "simulator/ui/percent_progress_ctrl.h"
#include "simulator/ui/auto_match_command.h"
#include "simulator/ui/transfer_commands.h"

#include "tools/render_windows/nexlo_frame_scene.h"

#include <QApplication>
#include <QFileDialog>
#include <QPainter>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>

#include <filesystem>

namespace dcs::render {

using namespace dcs::simulator;

namespace {

// Brings the import, matching and merge windows into fixed states and takes their pictures,
// without running an import or a matching run. Message boxes and the file dialog are built but
// never executed, so nothing waits for an answer. The progress pictures set the control by hand in
// a real main window and keep only its bottom strip. The merge picture is the exception: it writes
// two relation files to a temporary folder and clicks through the dialog's own buttons.
QImage box(const Message& message, Buttons buttons)
{
    auto b = makeMessageBox(message, buttons, QString::fromStdString(message.caption));
    return framed(*b);
}

QImage openDialog()
{
    QFileDialog dialog(nullptr, QString::fromUtf8(kImportDialogTitle), QDir::tempPath(), QString::fromUtf8(kImportFilter));
    // A native dialog belongs to the platform and has no Qt widgets to draw; Qt's own dialog can
    // be rendered offscreen.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix("xls");
    dialog.resize(640, 420);
    return framed(dialog);
}

// The bottom of the main window with the control at a position.
QImage progress(int position, const char* text)
{
    // The project, app, session and frame are declared in order of dependence, so they are
    // destroyed in reverse, the frame first.
    testing::NexloProject project;
    StreamLog log;
    CNexloApp app(project.home(), log, project.hooks());
    if (!app.InitInstance("1"))
        return {};
    SessionPorts ports;
    // Port 0 lets the system choose a free port when a socket is bound, which avoids a clash with
    // another running program.
    ports.exchange.receive = 0;
    ports.stations = {0, 0};
    ports.replies = 0;
    NexloSession session(app, log, {}, ports);
    CMainFrame frame(session);
    if (!frame.OnCreate() || !session.NewDocument())
        return {};
    frame.resize(900, 400);
    frame.show();
    // The status bar is the parent and deletes the control, so there is no delete here.
    auto* control = new CPercentProgressCtrl(frame.statusBar());
    frame.statusBar()->addWidget(control, 1);
    // A child added to a window that is already visible stays hidden until it is shown.
    control->show();
    QApplication::processEvents();
    control->SetRange(0, 100);
    control->SetWindowText(QString::fromUtf8(text));
    control->SetPos(position);
    QApplication::processEvents();
    const QImage whole = frame.grab().toImage();
    // The strip is the status bar plus 60 pixels of the window above it. With a bar of 22 the
    // strip is 82 high and starts at 318 in a window of 400.
    const int bar = frame.statusBar()->height() + 60;
    // copy makes an image with its own pixels, which stays valid after the frame is closed.
    QImage picture = whole.copy(0, whole.height() - bar, whole.width(), bar);
    frame.closeWithoutQuestions();
    return picture;
}

// A relation table file of the small project's points.
void writeTable(const std::filesystem::path& file, const std::vector<std::array<std::string, 2>>& pairs,
                const std::vector<std::pair<char, std::int32_t>>& dcs, const std::vector<std::pair<char, std::int32_t>>& sim)
{
    // The three lists are parallel: entry i of each describes relation i. Only the length of pairs
    // bounds the loop, so dcs and sim must be at least as long.
    RelationTable t;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        auto r = std::make_shared<CRelationshipItem>();
        r->m_strDcsName = pairs[i][0];
        r->m_strSimName = pairs[i][1];
        r->m_cDcsKind = dcs[i].first;
        r->m_nDcsNumber = dcs[i].second;
        // The direction follows from the DCS kind and is not a parameter, so a sample cannot
        // contradict itself.
        r->m_cDirection = isDcsOutputKind(r->m_cDcsKind) ? kToSimulator : kToDcs;
        r->m_cSimType = sim[i].first;
        r->m_nSimIndex = sim[i].second;
        t.m_listRelation.AddTail(r);
    }
    writeFileAtomic(file, storeRelationTable(t, "RDB_E.rdb"));
}

// Dialog 195 after merging two files with findings of three kinds.
QImage mergeDialog()
{
    // With 0 the frame gets none of the sample relations; the relations to be merged come from the
    // two files.
    NexloFrameScene scene(0);
    if (!scene.frame())
        return {};
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "nexlo_merge_picture";
    // Clears what an interrupted run may have left; a folder that does not exist is no error.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    writeTable(folder / "机组A.rst", {{"FW_FLOW", "FW_FLOW"}, {"PUMP_CMD", "PUMP_CMD"}}, {{'a', 10}, {'D', 60}},
               {{'A', 1}, {'D', 2}});
    // Repeats both relations of the first file and adds PUMP_RUN, whose kind 'd' is joined to a
    // simulator point of type 'A', where the frame's own sample uses 'D'.
    writeTable(folder / "机组B.rst", {{"FW_FLOW", "FW_FLOW"}, {"PUMP_RUN", "SPARE"}, {"PUMP_CMD", "PUMP_CMD"}},
               {{'a', 10}, {'d', 40}, {'D', 60}}, {{'A', 1}, {'A', 4}, {'D', 2}});
    QImage picture;
    {
        // The inner block ends the dialog's life before the folder is deleted and while the frame,
        // its parent, still exists.
        CMergeFileDlg dialog(scene.frame()->session(), scene.frame());
        dialog.show();
        for (const char* name : {"机组A.rst", "机组B.rst"}) {
            // The path is selected before the click, once per file, and both files are added
            // before the merge starts.
            dialog.tree()->SetSelPath(QString::fromStdString((folder / name).string()));
            dialog.addButton()->click();
        }
        dialog.mergeButton()->click();
        QApplication::processEvents();
        // Taken while the dialog still lives; the image is declared outside the block so that it
        // survives it.
        picture = framed(dialog);
        dialog.hide();
    }
    std::filesystem::remove_all(folder);
    return picture;
}

// The status bar during a matching run: the preparing text, then the control with its text.
QImage matchingStatus()
{
    NexloFrameScene scene(0);
    if (!scene.frame())
        return {};
    CMainFrame& frame = *scene.frame();
    frame.resize(900, 400);
    frame.show();
    frame.statusBar()->showMessage(QString::fromUtf8(kPreparingAutoMatch));
    QApplication::processEvents();
    // Grabbed now because the same frame is changed for the second half of the picture.
    const QImage preparing = frame.grab().toImage();
    // A temporary message hides the ordinary widgets of a status bar, so it must go before the
    // control can be seen.
    frame.statusBar()->clearMessage();
    auto* control = new CPercentProgressCtrl(frame.statusBar());
    frame.statusBar()->addWidget(control, 1);
    control->show();
    QApplication::processEvents();
    control->SetRange(0, 7);
    // 3 of 7 is 42.86 %, cut to the 42 that is written into the text below.
    control->SetPos(3);
    control->SetWindowText(QString::asprintf(kAutoMatchProgress, 42));
    QApplication::processEvents();
    const QImage running = frame.grab().toImage();
    const int bar = frame.statusBar()->height() + 40;
    // A new QImage has undefined pixels, but the two strips cover it fully: with a status bar of
    // 22 each strip is 62 high and the picture 124. The widths agree because the frame is not
    // resized between the grabs.
    QImage picture(running.width(), 2 * bar, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.drawImage(0, 0, preparing.copy(0, preparing.height() - bar, preparing.width(), bar));
    painter.drawImage(0, bar, running.copy(0, running.height() - bar, running.width(), bar));
    return picture;
}

} // namespace

std::vector<Scene> nexloTransferScenes()
{
    return {
        {"nexlo_import_question", [] { return box({kImportQuestion, kImportCaption, MessageKind::Question}, Buttons::OkCancel); }},
        {"nexlo_import_open_dialog", openDialog},
        {"nexlo_import_progress_0", [] { return progress(0, ""); }},
        {"nexlo_import_progress_37", [] { return progress(37, " 正在导入, 已进行 37%..."); }},
        {"nexlo_import_progress_100", [] { return progress(100, ""); }},
        {"nexlo_import_errors_question",
         [] {
             // arg puts the sample count 2 into the question's placeholder; the result goes back
             // to a std::string for the message.
             return box({QString::fromUtf8(kImportErrorsQuestion).arg(2).toStdString(), kImportErrorsCaption,
                         MessageKind::Error},
                        Buttons::YesNo);
         }},
        {"nexlo_import_nothing", [] { return box({kImportNothing, "Nexlo", MessageKind::Warning}, Buttons::Ok); }},
        {"nexlo_auto_match_status", matchingStatus},
        {"nexlo_merge_dialog", mergeDialog},
    };
}

} // namespace dcs::render
