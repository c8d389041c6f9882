// Scenes: Nexlo's import and export: the import question, the open dialog, the percentage progress
// control over the status bar's first pane at 0 %, 37 % and 100 %, and the error question.
#include "tools/render_windows/render.h"

#include "platform/log/box/message_box_log.h"
#include "simulator/frame/testing/nexlo_project.h"
#include "simulator/ui/main_frame.h"
#include "simulator/ui/percent_progress_ctrl.h"
#include "simulator/ui/transfer_commands.h"

#include <QApplication>
#include <QFileDialog>
#include <QStatusBar>

namespace dcs::render {

using namespace dcs::simulator;

namespace {

QImage box(const Message& message, Buttons buttons)
{
    auto b = makeMessageBox(message, buttons, QString::fromStdString(message.caption));
    return framed(*b);
}

QImage openDialog()
{
    QFileDialog dialog(nullptr, QString::fromUtf8(kImportDialogTitle), QDir::tempPath(), QString::fromUtf8(kImportFilter));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix("xls");
    dialog.resize(640, 420);
    return framed(dialog);
}

// The bottom of the main window with the control at a position.
QImage progress(int position, const char* text)
{
    testing::NexloProject project;
    StreamLog log;
    CNexloApp app(project.home(), log, project.hooks());
    if (!app.InitInstance("1"))
        return {};
    SessionPorts ports;
    ports.exchange.receive = 0;
    ports.stations = {0, 0};
    ports.replies = 0;
    NexloSession session(app, log, {}, ports);
    CMainFrame frame(session);
    if (!frame.OnCreate() || !session.NewDocument())
        return {};
    frame.resize(900, 400);
    frame.show();
    auto* control = new CPercentProgressCtrl(frame.statusBar());
    frame.statusBar()->addWidget(control, 1);
    control->show();
    QApplication::processEvents();
    control->SetRange(0, 100);
    control->SetWindowText(QString::fromUtf8(text));
    control->SetPos(position);
    QApplication::processEvents();
    const QImage whole = frame.grab().toImage();
    const int bar = frame.statusBar()->height() + 60;
    QImage picture = whole.copy(0, whole.height() - bar, whole.width(), bar);
    frame.closeWithoutQuestions();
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
             return box({QString::fromUtf8(kImportErrorsQuestion).arg(2).toStdString(), kImportErrorsCaption,
                         MessageKind::Error},
                        Buttons::YesNo);
         }},
    };
}

} // namespace dcs::render
