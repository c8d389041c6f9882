// The main of a hidden help viewer: its application object started, the program ended when its frame
// closes (the help window may close and the viewer lives on) or on SIGTERM, SIGINT and SIGHUP.
#pragma once

#include "platform/log/box/message_box_log.h"
#include "platform/ui/dialog_opening.h"
#include "platform/ui/focused_button_return.h"
#include "platform/ui/orderly_stop.h"
#include "platform/ui/qt_translations.h"

#include <QApplication>

#include <cstdio>
#include <string>

namespace dcs::help_viewers {

// `App` has App(Log&), InitInstance() and MainFrame(). Exit status 0; 1 when a stop signal came
// during the start-up (a message box of it open, once the box has closed); 2 for a command line.
template <class App>
int RunHelpViewer(int argc, char** argv, const std::string& name)
{
    ui::holdStopSignals(); // first of all: a stop that comes before the orderly stop waits for it
    QApplication app(argc, argv);
    ui::installQtTranslations();
    ui::installDialogOpeningSelection();
    ui::installFocusedButtonReturn();
    if (argc > 1) {
        std::fprintf(stderr, "usage: %s\n", name.c_str());
        return 2;
    }
    QApplication::setApplicationName(QString::fromStdString(name));
    QApplication::setQuitOnLastWindowClosed(false);
    MessageBoxLog log(nullptr, name);
    App viewer(log);
    return ui::runUntilMainWindowGone(
        [&viewer]() -> QWidget* { return viewer.InitInstance() ? viewer.MainFrame() : nullptr; });
}

} // namespace dcs::help_viewers
