// Scenes of PelmonB's frame: four picture windows and the auxiliary menu on the sample plant's
// pictures with live values after a few refreshes (a 1280 x 1024 screen, the frame two screens
// wide), the same after a picture switch (the caption names the new picture) and right clicks on
// the shapes picture, and the pop-up menu 132 with its sub-menus.
#include "sample_plant/project/sample_project.h"
#include "tools/render_windows/render.h"

#include "platform/file/file.h"
#include "platform/ipc/testing/scratch_session.h"
#include "platform/text/text.h"
#include "station/pelmonb/app/pelmonb_app.h"
#include "station/pelmonb/ui/pelmonb_view.h"
#include "sample_plant/point_lists/point_csv.h"
#include "sample_plant/pictures/sample_pictures.h"

#include <QMenu>
#include <QPainter>

#include <fstream>
#include <memory>
#include <sstream>

namespace dcs::render {

namespace {

struct PelmonBScene {
    ipctest::ScratchSession session;
    StreamLog log;
    std::unique_ptr<station::pelmonb::CPelmonBApp> app;

    PelmonBScene()
    {
        const std::filesystem::path home = session.dir() / "home";
        sample::WriteSamplePictures(home);
        writeFileAtomic(home / "Project" / "InitShow.txt",
                        utf8ToGbk("RANGE1=0,0,1000,600\r\nRANGE2=0,0,1280,100\r\nTotal=6\r\n辅助菜单坐标=0,900\r\n"
                                  "start.grap\r\nmain.grap\r\n辅助菜单.grap\r\nstart.grap\r\nmain.grap\r\nEND\r\n"));
        app = std::make_unique<station::pelmonb::CPelmonBApp>(log, log);
        app->SetProgramFolder(home);
        app->SetScreenSize(1280, 1024);
        station::pelmonb::PelmonStation& st = app->Station();
        app->InitInstance();
        st.state.database = sample::SamplePointDatabase();
        st.state.points.Load(st.state.database);
        st.IndexPoints();
        st.state.tables.statusRecords[1].online = 1;
        st.state.tables.statusRecords[2].online = 1;
    }
    void Tick(int tick)
    {
        auto set = [&](station::PointKind k, int number, double v, int state = 0) {
            if (station::StationPoint* p = app->Station().state.points.Find(k, number)) {
                p->live.value = v;
                p->live.state = state;
            }
        };
        set(station::PointKind::AI, 1, 16.4 + 0.3 * tick);
        set(station::PointKind::AI, 2, 812.5 - 4 * tick);
        set(station::PointKind::AI, 3, -20.0 + 15 * tick);
        set(station::PointKind::DI, 51, 0, 1);
        for (auto* view : app->MainFrame()->PictureViews())
            view->OnTimer(station::pelmonb::kUpdateTimer);
    }
};

QImage Frame()
{
    PelmonBScene scene;
    for (int tick = 0; tick < 8; ++tick)
        scene.Tick(tick);
    return scene.app->MainFrame()->grab().toImage();
}

// The first window switched to the shapes picture by name; the second, which shows it, right-clicked
// four times in its lower right corner and refreshed: every shape stays where it was.
QImage FrameAfterSwitchAndRightClicks()
{
    PelmonBScene scene;
    const auto views = scene.app->MainFrame()->PictureViews();
    std::vector<station::pelmonb::CPelmonBView*> pictures;
    for (auto* view : views)
        if (!view->m_menuView)
            pictures.push_back(view);
    if (pictures.size() >= 2) {
        const std::string name = "main.grap";
        pictures[0]->OnShowPicture(name.c_str(), static_cast<int>(name.size()));
        for (int i = 0; i < 4; ++i)
            pictures[1]->OnRButtonDown(0, pictures[1]->width() - 3, pictures[1]->height() - 3);
        pictures[1]->OnRefresh();
    }
    for (int tick = 0; tick < 8; ++tick)
        scene.Tick(tick);
    return scene.app->MainFrame()->grab().toImage();
}

// The menu with its open sub-menus to its right.
QImage PopupMenu()
{
    PelmonBScene scene;
    std::unique_ptr<QMenu> menu(scene.app->MainFrame()->CreatePopupMenu(nullptr));
    std::vector<QImage> pictures;
    menu->adjustSize();
    pictures.push_back(menu->grab().toImage());
    for (QAction* a : menu->actions())
        if (QMenu* sub = a->menu()) {
            sub->adjustSize();
            pictures.push_back(sub->grab().toImage());
        }
    int width = 0;
    int height = 0;
    for (const QImage& p : pictures) {
        width += p.width() + 8;
        height = std::max(height, p.height());
    }
    QImage out(width, height, QImage::Format_ARGB32);
    out.fill(Qt::white);
    QPainter painter(&out);
    int x = 0;
    for (const QImage& p : pictures) {
        painter.drawImage(x, 0, p);
        x += p.width() + 8;
    }
    return out;
}

} // namespace

std::vector<Scene> pelmonbFrameScenes()
{
    return {
        {"pelmonb_frame", Frame},
        {"pelmonb_frame_after_switch_and_right_clicks", FrameAfterSwitchAndRightClicks},
        {"pelmonb_menu_132", PopupMenu},
    };
}

} // namespace dcs::render
