// Scenes of the background programs: Dorvane's address dialog and its notification-area menu, the
// about boxes of TabuloHelp and Vorbel, and a help page of each from the sample project's folders.
#include "tools/render_windows/render.h"

#include "management/ui/dorvane_view.h"
#include "management/ui/ip_address_dlg.h"
#include "platform/log/log.h"
#include "platform/ui/tray_icon.h"
#include "reports/help_viewers/app/help_about_dlg.h"
#include "reports/help_viewers/core/help_topics.h"

#include <QAction>
#include <QMenu>

#include <string>

namespace dcs::render {

namespace {

QImage trayMenu()
{
    management::RegisterDorvaneResources();
    const auto bar = ui::CTrayIcon::LoadMenuResource(128);
    QMenu* file = bar->actions().front()->menu();
    file->setDefaultAction(file->actions().front());
    file->popup(QPoint(0, 0));
    QImage picture = file->grab().toImage();
    file->close();
    return picture;
}

// A page of the sample project's help folders, shown as the viewers show it.
QImage helpPage(const std::string& topic) { return helpWindowPicture(DCS_HELP_PAGES, topic, QSize(560, 240)); }

} // namespace

std::vector<Scene> backgroundProgramsScenes()
{
    return {
        {"dorvane_address_dialog",
         [] {
             StreamLog log;
             management::CIPAddressDlg dialog(log, "", 6666);
             return framed(dialog);
         }},
        {"dorvane_tray_menu", trayMenu},
        {"tabulo_help_about",
         [] {
             help_viewers::CHelpAboutDlg dialog("关于 TabuloHelp", "TabuloHelp 1.0 版");
             return framed(dialog);
         }},
        {"vorbel_about",
         [] {
             help_viewers::CHelpAboutDlg dialog("关于 Vorbel", "Vorbel 1.0 版");
             return framed(dialog);
         }},
        {"tabulo_help_page", [] { return helpPage(help_viewers::TabuloHelpTopic(5)); }},
        {"vorbel_help_page", [] { return helpPage(help_viewers::VorbelTopic(13)); }},
    };
}

} // namespace dcs::render
