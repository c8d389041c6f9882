// Scenes: Zalto with a project of stations 1, 2 and 51 (station 2 shown running), its closing
// question and a failed start; Zentoc with a standby station's address; the about boxes; a
// failed connection.
#include "tools/render_windows/render.h"

#include "controller_tools/common/about_box.h"
#include "controller_tools/zalto/core/station_messages.h"
#include "controller_tools/zalto/ui/zalto_dialog.h"
#include "controller_tools/zalto/ui/zalto_icons.h"
#include "controller_tools/zentoc/core/zentoc_messages.h"
#include "controller_tools/zentoc/ui/zentoc_dialog.h"
#include "platform/log/box/message_box_log.h"
#include "platform/ui/ip_address_edit.h"
#include "pointdb/point_database.h"

#include <QRadioButton>
#include <QTemporaryDir>

#include <cstdlib>
#include <string>

namespace dcs::render {

using namespace dcs::controller_tools;

namespace {

// An empty message caption falls back to the program name: the failed start of Zalto passes {} and
// so gets "Zalto", while its closing question keeps the caption zalto::kCaution.
QImage messageBox(const Message& message, Buttons buttons, const char* program)
{
    auto box = makeMessageBox(message, buttons, QString::fromStdString(message.caption.empty() ? program : message.caption));
    return render::framed(*box);
}

QImage zaltoMain()
{
    // The project lives in a temporary directory that is deleted when the function returns, so
    // each run starts from the same state.
    QTemporaryDir dir;
    PointDatabase db;
    for (int n : {1, 2, 51}) {
        auto s = std::make_shared<CNodeProp>();
        s->m_station = n;
        db.listNodeProp.AddTail(s);
    }
    // Kept equal to the number of nodes added above: three stations, count 3.
    db.recordCounts[0] = 3;
    // The database has to be on disk before initialize() below, which is given only the directory
    // and not db.
    savePointDatabase(db, std::filesystem::path(dir.path().toStdString()) / "Project/Database/RDB_E.rdb");
    ::setenv("DCS_SHM_PREFIX", ("render_" + std::to_string(::getpid()) + "_").c_str(), 1);
    StreamLog log;
    zalto::ZaltoDialog dialog(log, zalto::ManagerOptions{});
    dialog.initialize(dir.path().toStdString());
    dialog.setStationButtons(2, false, true); // as while station 2 runs
    QImage picture = render::framed(dialog);
    // The areas are removed while DCS_SHM_PREFIX is still set, the same environment the dialog ran
    // in. Unsetting it first would make these names stand for areas without the prefix. The
    // picture has already been taken by then.
    for (int n : {1, 2, 51})
        SharedMemory::remove("ZALTO_SHAREMEM" + std::to_string(n));
    ::unsetenv("DCS_SHM_PREFIX");
    return picture;
}

QImage zentocMain()
{
    StreamLog log;
    zentoc::ZentocDialog dialog(zentoc::ZentocOptions{}, log);
    // Both values go straight into the widgets, so the picture shows a filled dialog without a
    // station having to answer.
    dialog.address()->setOctets({172, 20, 212, 57});
    dialog.standbyStation()->setChecked(true);
    return render::framed(dialog);
}

QImage aboutBox(const char* program, const QIcon& icon)
{
    // The box has no parent widget, so the picture needs no main window of either program.
    auto box = makeAboutBox(program, icon, nullptr);
    return render::framed(*box);
}

} // namespace

// The list holds callables only. No dialog, directory or shared memory area exists until the
// caller runs the scene concerned.
std::vector<Scene> controllerToolsScenes()
{
    return {
        {"zalto_main", zaltoMain},
        {"zalto_exit_question",
         [] {
             return messageBox({zalto::kExitQuestion, zalto::kCaution, MessageKind::Question}, Buttons::OkCancel,
                               "Zalto");
         }},
        {"zalto_start_failed",
         [] { return messageBox({zalto::startFailedMessage(7), {}, MessageKind::Warning}, Buttons::Ok, "Zalto"); }},
        {"zalto_about", [] { return aboutBox("Zalto", zalto::programIcon()); }},
        {"zentoc_main", zentocMain},
        {"zentoc_connect_failed",
         [] { return messageBox({zentoc::kCannotConnect, {}, MessageKind::Warning}, Buttons::Ok, "Zentoc"); }},
        {"zentoc_about", [] { return aboutBox("Zentoc", zentoc::zentocIcon()); }},
    };
}

} // namespace dcs::render
