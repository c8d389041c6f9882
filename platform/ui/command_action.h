// The action of a numbered command of a window program (menu item, tool bar button or key): named
// "command<id>" so that tests find it, carrying its id, with its tool bar picture (menus show texts
// and their check marks only) and its tip as tool tip and status-bar help.
//
// A menu text shows its key after a tab ("保存(&S)\tCtrl+S"); the action takes the key its text shows,
// now and whenever its text changes, so that no menu shows a key that does nothing. Keys given besides
// (a frame's accelerators that no menu shows) stay.
#pragma once

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QString>

#include <functional>

namespace dcs::ui {

// `onTrigger` gets the id when the command is chosen. An empty tip leaves Qt's own (the text before
// the tab).
QAction* makeCommandAction(QObject& parent, int id, const QString& text, const QIcon& icon, const QString& tip,
                           std::function<void(int id)> onTrigger);

// The key a menu text shows after its tab, in the portable form ("Ctrl+S", "Del", "F3", "Alt+R");
// empty when the text has no tab or what follows it names no single key.
QKeySequence shownKey(const QString& menuText);

} // namespace dcs::ui
