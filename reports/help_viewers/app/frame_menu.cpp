// The frame's menu bar.
#include "reports/help_viewers/app/frame_menu.h"

#include "platform/ui/command_action.h"
#include "reports/help_viewers/app/ui_text.h"

#include <QMenu>
#include <QMenuBar>

namespace dcs::help_viewers {

// Turns the popup table into menus on the frame's bar, in table order, and returns the command
// actions by id so that the caller can reuse them elsewhere.
std::map<int, QAction*> BuildFrameMenu(QMainWindow& frame, std::span<const MenuPopup> popups,
                                       const std::function<void(int id)>& onCommand)
{
    std::map<int, QAction*> actions;
    for (const MenuPopup& popup : popups) {
        QMenu* menu = frame.menuBar()->addMenu(QText(popup.text));
        for (const MenuItem& item : popup.items) {
            // Id 0 ends this popup, whatever entries follow it; the negative ids below are
            // separators and never enter the map.
            if (item.id == 0)
                break;
            if (item.id < 0) {
                menu->addSeparator();
                continue;
            }
            QAction* a = ui::makeCommandAction(frame, item.id, QText(item.text), QIcon(), QString(), onCommand);
            menu->addAction(a);
            // An id listed twice keeps the action made last.
            actions[item.id] = a;
        }
    }
    return actions;
}

} // namespace dcs::help_viewers
