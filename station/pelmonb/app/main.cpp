// PelmonB, the operator station with several pictures at once.
//
//   PelmonB [--picture <file.png>]
//
// Opens the pictures "Project/InitShow.txt" lists (program folder: $DCS_HOME, else the folder of
// the executable) in a borderless frame two screens wide, animated from the live-value areas every
// 500 ms; a second start brings the running one to the front. Ends with SIGTERM, SIGINT or SIGHUP
// (one ignored at its start stays ignored; status 0; status 1 when one comes while a box of its
// start-up is open, once the box has returned). With --picture the frame is drawn after the views'
// first few refreshes into that PNG file and the program ends (for a machine without a display).
#include "platform/log/box/message_box_log.h"
#include "platform/ui/dialog_opening.h"
#include "platform/ui/focused_button_return.h"
#include "platform/ui/qt_translations.h"
#include "platform/ui/window_picture.h"
#include "station/pelmonb/app/pelmonb_app.h"
#include "station/pelmonb/ui/pelmonb_view.h"
#include "station/ui/orderly_close.h"

#include <QApplication>

int main(int argc, char** argv)
{
    dcs::ui::holdStopSignals(); // first of all: a stop that comes before the orderly stop waits for it
    QApplication app(argc, argv);
    dcs::ui::installQtTranslations();
    dcs::ui::installDialogOpeningSelection();
    dcs::ui::installFocusedButtonReturn();
    QApplication::setApplicationName("PelmonB");
    // Before the first box of the start-up (a picture of the layout it cannot open, for example).
    dcs::station::StationStop stop;

    dcs::MessageBoxLog boxes(nullptr, "PelmonB");
    dcs::StreamLog lines;
    QString picture;
    const QStringList args = QApplication::arguments();
    for (qsizetype i = 1; i + 1 < args.size(); ++i)
        if (args[i] == "--picture")
            picture = args[i + 1];
    dcs::station::pelmonb::CPelmonBApp pelmonb(picture.isEmpty() ? static_cast<dcs::Log&>(boxes) : lines, lines);
    const bool started = pelmonb.InitInstance();
    if (stop.StartupStopSignal() != 0)
        return 1; // stopped while a box of the start-up was open
    if (!started)
        return 0;
    dcs::station::pelmonb::CMainFrame* frame = pelmonb.MainFrame();
    if (!picture.isEmpty()) // four refreshes of every view (two seconds) show the live values
        dcs::ui::savePictureWhenReady(*frame, picture, [frame] {
            for (auto* view : frame->PictureViews())
                if (view->Ticks() < 4)
                    return false;
            return true;
        });
    return stop.Run(*frame);
}
