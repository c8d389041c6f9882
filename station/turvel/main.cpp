// Turvel, the operator station.
//
//   Turvel [--picture <file.png>]
//
// Shows the station's start picture (program folder: $DCS_HOME, else the folder of the
// executable; "conf.txt" names the pictures) animated from the live-value areas, over the screens
// side by side, and receives pictures downloaded from the graphics editor on TCP 2667. Needs the
// launcher Ignivo; a second start brings the running one to the front. Ends with the frame's
// close box, SIGTERM, SIGINT or SIGHUP (one ignored at its start stays ignored; status 0; status 1
// when one comes while a box of its start-up is open, once the box has returned). With --picture
// the main window is drawn after its first few refreshes into that PNG file and the program ends
// (for a machine without a display).
#include "platform/log/box/message_box_log.h"
#include "platform/ui/dialog_opening.h"
#include "platform/ui/focused_button_return.h"
#include "platform/ui/qt_translations.h"
#include "platform/ui/window_picture.h"
#include "station/turvel/pelmon_app.h"
#include "station/turvel/turvel_texts.h"
#include "station/turvel/view_popup_actions.h"
#include "station/ui/orderly_close.h"

#include <QApplication>

#include <chrono>
#include <cstdio>

#include <memory>
#include <string>

int main(int argc, char** argv)
{
    dcs::ui::holdStopSignals(); // first of all: a stop that comes before the orderly stop waits for it
    QApplication app(argc, argv);
    dcs::ui::installQtTranslations();
    dcs::ui::installDialogOpeningSelection();
    dcs::ui::installFocusedButtonReturn();
    QApplication::setApplicationName(dcs::station::QText(dcs::station::kAppName));
    // Before the first box of the start-up (the launcher's, for example).
    dcs::station::StationStop stop;

    dcs::MessageBoxLog boxes(nullptr, std::string(dcs::station::kFrameTitle));
    dcs::StreamLog lines;
    QString picture;
    const QStringList args = QApplication::arguments();
    for (qsizetype i = 1; i + 1 < args.size(); ++i)
        if (args[i] == "--picture")
            picture = args[i + 1];
    dcs::station::CPelmonApp turvel(boxes, lines);
    turvel.SetViewActions(std::make_unique<dcs::station::TurvelViewActions>());
    const bool started = turvel.InitInstance();
    if (stop.StartupStopSignal() != 0)
        return 1; // stopped while a box of the start-up was open
    if (!started)
        return 0;
    dcs::station::CMainFrame* frame = turvel.MainFrame();
    if (!picture.isEmpty()) // four refreshes (two seconds) show the live values
        dcs::ui::savePictureWhenReady(*frame, picture, [frame] { return frame->View()->Refreshes() >= 4; });
    return stop.Run(*frame);
}
