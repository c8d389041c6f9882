// The frame's menu bar.
#include "reports/help_viewers/app/frame_menu.h"

#include "platform/ui/command_action.h"
#include "reports/help_viewers/app/ui_text.h"

#include <QMenu>
#include <QMenuBar>

namespace dcs::help_viewers {

std::map<int, QAction*> BuildFrameMenu(QMainWindow& frame, std::span<const MenuPopup> popups,
                                       const std::function<void(int id)>& onCommand)
{
    std::map<int, QAction*> actions;
    for (const MenuPopup& popup : popups) {
        QMenu* menu = frame.menuBar()->addMenu(QText(popup.text));
        for (const MenuItem& item : popup.items) {
            if (item.id == 0)
                break;
            if (item.id < 0) {
                menu->addSeparator();
                continue;
            }
            const QString text = QText(item.text);
            const int tab = static_cast<int>(text.indexOf('\t'));
            QAction* a = ui::makeCommandAction(frame, item.id, tab < 0 ? text : text.left(tab), QIcon(), QString(),
                                               onCommand);
            if (tab >= 0)
                a->setShortcut(QKeySequence(text.mid(tab + 1)));
            menu->addAction(a);
            actions[item.id] = a;
        }
    }
    return actions;
}

} // namespace dcs::help_viewers
