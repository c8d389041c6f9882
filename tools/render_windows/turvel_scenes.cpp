// Scenes of Turvel: the main window on the sample plant's start picture with live values after a
// few refreshes, its menus, the about box, the picture menu and a button's menu.
#include "sample_plant/project/sample_project.h"
#include "tools/render_windows/render.h"

#include "station/objects/qv_button.h"
#include "station/turvel/main_frame.h"
#include "station/turvel/pelmon_app.h"
#include "sample_plant/point_lists/point_csv.h"
#include "sample_plant/pictures/sample_pictures.h"

#include <QDialog>
#include <QMenu>
#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

namespace dcs::render {

namespace {

struct TurvelScene {
    QTemporaryDir folder;
    StreamLog log;
    station::TurvelStation st;
    std::unique_ptr<station::CMainFrame> frame;
    TurvelScene()
    {
        const std::filesystem::path home = folder.path().toStdString();
        sample::WriteStationStart(home);
        st.station.state.database = sample::SamplePointDatabase();
        st.station.state.points.Load(st.station.state.database);
        st.receivePictures = false;
        st.programFolder = home;
        station::StationConfiguration& c = st.station.configuration;
        c.pictureFolder = home / "Project" / "Graph";
        c.firstPicture = c.pictureFolder / "start.grap";
        frame = std::make_unique<station::CMainFrame>(st, log, log);
        frame->resize(1000, 470);
    }
    void SetValues(int tick)
    {
        auto set = [&](station::PointKind k, int number, double v, int state = 0) {
            if (station::StationPoint* p = st.station.state.points.Find(k, number)) {
                p->live.value = v;
                p->live.state = state;
            }
        };
        set(station::PointKind::AI, 1, 16.4 + 0.3 * tick);
        set(station::PointKind::AI, 2, 812.5 - 4 * tick);
        set(station::PointKind::AI, 3, -20.0 + 15 * tick);
        set(station::PointKind::DI, 51, 0, 1);
    }
};

// The main window after `refreshes` refreshes, the values changing over the first eight.
QImage MainWindow(int refreshes)
{
    TurvelScene scene;
    scene.frame->show();
    station::CPelmonView& view = *scene.frame->View();
    view.OpenConfiguredPictures();
    // The first paint (the picture whole) before the refreshes, as on the screen.
    scene.frame->grab();
    for (int tick = 0; tick < refreshes; ++tick) {
        scene.SetValues(std::min(tick, 7));
        view.UpdateObjectValues();
        view.Refresh();
    }
    return framed(*scene.frame);
}

QImage MenuPicture(QMenu& menu)
{
    menu.adjustSize();
    return menu.grab().toImage();
}

} // namespace

std::vector<Scene> turvelScenes()
{
    return {
        {"turvel_main_window", [] { return MainWindow(8); }},
        // Three minutes of refreshes: the labels as after the first.
        {"turvel_main_window_after_3_minutes", [] { return MainWindow(360); }},
        {"turvel_menus",
         [] {
             TurvelScene scene;
             scene.frame->show();
             std::vector<QImage> pictures = openedMenus(*scene.frame->menuBar());
             return menusUnderBar(scene.frame->menuBar()->grab().toImage(), pictures, 1);
         }},
        {"turvel_about",
         [] {
             std::unique_ptr<QDialog> about(station::CPelmonApp::MakeAboutBox(nullptr));
             return framed(*about);
         }},
        {"turvel_picture_menu",
         [] {
             TurvelScene scene;
             scene.frame->View()->OpenConfiguredPictures();
             std::unique_ptr<QMenu> menu(scene.frame->View()->BuildContextMenu({990, 460}, nullptr));
             return MenuPicture(*menu);
         }},
        {"turvel_button_menu",
         [] {
             TurvelScene scene;
             station::CPelmonView& view = *scene.frame->View();
             view.OpenConfiguredPictures();
             // The keypad button acts for kind 4, which has no menu; shown as a program button here.
             for (const auto& o : view.GetDocument().GetObjectList())
                 if (auto* b = dynamic_cast<station::CQVButton*>(o.get())) {
                     b->actionKind = 2;
                     b->program = "Probex";
                 }
             std::unique_ptr<QMenu> menu(view.BuildContextMenu({460, 130}, nullptr));
             return MenuPicture(*menu);
         }},
    };
}

} // namespace dcs::render
