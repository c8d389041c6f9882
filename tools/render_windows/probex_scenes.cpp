// Scenes of Probex: the main frame with its menus, the legend dialog and the about box.
#include "tools/render_windows/render.h"

#include "diagnosis/ui/about_dlg.h"
#include "diagnosis/ui/legend_dlg.h"
#include "diagnosis/ui/main_frame.h"
#include "platform/log/log.h"

#include <QMenuBar>

namespace dcs::render {

namespace {

struct ProbexFrameScene {
    StreamLog log;
    diagnosis::ProbexModel model;
    diagnosis::ProbexAreas areas;
    diagnosis::CMainFrame frame{model, areas, log, log};
    ProbexFrameScene() { frame.resize(640, 400); }
};

} // namespace

std::vector<Scene> probexScenes()
{
    return {
        {"probex_frame",
         [] {
             ProbexFrameScene scene;
             return framed(scene.frame);
         }},
        {"probex_menus",
         [] {
             ProbexFrameScene scene;
             scene.frame.show();
             std::vector<QImage> pictures = openedMenus(*scene.frame.menuBar());
             return menusUnderBar(scene.frame.menuBar()->grab().toImage(), pictures, 1);
         }},
        {"probex_legend",
         [] {
             diagnosis::CLegendDlg dialog;
             return framed(dialog);
         }},
        {"probex_about",
         [] {
             diagnosis::CAboutDlg dialog;
             return framed(dialog);
         }},
    };
}

} // namespace dcs::render
