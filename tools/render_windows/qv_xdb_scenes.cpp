// Scenes of qv_xdb: its frame restored from the notification area, its menus, the about box and
// the close question.
#include "tools/render_windows/render.h"

#include "gateways/qv_xdb/ui/about_dlg.h"
#include "gateways/qv_xdb/ui/main_frame.h"
#include "platform/log/log.h"
#include "platform/shm/shm.h"
#include "pointdb/point_database.h"
#include "protocol/live_value_areas.h"

#include <QMenuBar>
#include <QTemporaryDir>

#include <cstdlib>

namespace dcs::render {

namespace {

using namespace dcs::qvxdb;

struct SilentLog : Log {
    void Show(const Message&) override {}
};

// The frame on a one-point database, with `picture` taking what to grab.
QImage withFrame(const std::function<QImage(CMainFrame&)>& picture)
{
    // The frame maps the live-value memories: under a prefix of the pictures' own, removed after.
    ::setenv("DCS_SHM_PREFIX", "render_qv_xdb_", 1);
    QTemporaryDir dir;
    PointDatabase db;
    auto ai = std::make_shared<CDataAI>();
    ai->m_tag = "FT101";
    db.listDataAI.AddTail(ai);
    savePointDatabase(db, dir.filePath("RDB_E.rdb").toStdString(), true);
    SilentLog log;
    FrameOptions options;
    options.programFolder = dir.path().toStdString();
    options.settings.databasePath = dir.filePath("RDB_E.rdb").toStdString();
    CMainFrame frame(log, log, std::move(options));
    if (!frame.OnCreate()) {
        ::unsetenv("DCS_SHM_PREFIX");
        return {};
    }
    frame.showNormal();
    QImage image = picture(frame);
    frame.Shutdown();
    for (const char* name : protocol::kPointAreaNames)
        SharedMemory::remove(name);
    ::unsetenv("DCS_SHM_PREFIX");
    return image;
}

} // namespace

std::vector<Scene> qvXdbScenes()
{
    return {
        {"qv_xdb_frame", [] { return withFrame([](CMainFrame& f) { return framed(f); }); }},
        {"qv_xdb_menus",
         [] {
             return withFrame([](CMainFrame& f) {
                 const QImage bar = framed(f);
                 return menusUnderBar(bar, openedMenus(*f.menuBar()), 1);
             });
         }},
        {"qv_xdb_about",
         [] {
             const auto dialog = makeAboutDlg();
             return framed(*dialog);
         }},
        {"qv_xdb_close_question",
         [] {
             auto box = makeCloseQuestion(nullptr);
             return framed(*box);
         }},
    };
}

} // namespace dcs::render
