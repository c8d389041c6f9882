// The action of a numbered command of a window program (menu item, tool bar button or key): named
// "command<id>" so that tests find it, carrying its id, with its tool bar picture (menus show texts
// and their check marks only) and its tip as tool tip and status-bar help.
#pragma once

#include <QAction>
#include <QIcon>
#include <QString>

#include <functional>

namespace dcs::ui {

// `onTrigger` gets the id when the command is chosen. An empty tip leaves Qt's own.
QAction* makeCommandAction(QObject& parent, int id, const QString& text, const QIcon& icon, const QString& tip,
                           std::function<void(int id)> onTrigger);

} // namespace dcs::ui
