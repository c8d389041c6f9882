// Probex, the self-diagnosis display of a station.
//
//   Probex
//
// Shows every station of the project's point database (program folder: $DCS_HOME, else the folder
// of the executable) with its networks, CAN buses and cards, from the station and network state
// area and the live-value areas. Needs the launcher Ignivo; a second start brings the running one
// to the front. Ends with "退出(&X)", the frame's close box, SIGTERM, SIGINT or SIGHUP (status 0;
// status 1 when one comes during the start-up, the launcher's box open, once the box has closed).
#include "diagnosis/ui/probex_app.h"
#include "diagnosis/ui/probex_texts.h"
#include "platform/log/box/message_box_log.h"
#include "platform/ui/dialog_opening.h"
#include "platform/ui/focused_button_return.h"
#include "platform/ui/orderly_stop.h"
#include "platform/ui/qt_translations.h"

#include <QApplication>

#include <string>

int main(int argc, char** argv)
{
    dcs::ui::holdStopSignals(); // first of all: a stop that comes before the orderly stop waits for it
    QApplication app(argc, argv);
    dcs::ui::installQtTranslations();
    dcs::ui::installDialogOpeningSelection();
    dcs::ui::installFocusedButtonReturn();
    QApplication::setApplicationName(dcs::diagnosis::QText(dcs::diagnosis::kAppName));

    dcs::MessageBoxLog boxes(nullptr, std::string(dcs::diagnosis::kAppName));
    dcs::StreamLog lines;
    dcs::diagnosis::CProbexApp probex(boxes, lines);
    return dcs::ui::runUntilMainWindowGone(
        [&probex]() -> QWidget* { return probex.InitInstance() ? probex.MainFrame() : nullptr; });
}
