// The tools' about box ("关于 <program>", "<program> 1.0 版", "确定") and the menu that offers it. The
// system menu of a window belongs to the window manager here, so the entry "关于 <program>(&A)..." is
// offered in the dialog's context menu.
#pragma once

#include <QDialog>
#include <QIcon>
#include <QMenu>
#include <QString>
#include <QWidget>

#include <memory>

namespace dcs::controller_tools {

std::unique_ptr<QDialog> makeAboutBox(const QString& program, const QIcon& icon, QWidget* parent);

// A menu with the one entry "关于 <program>(&A)..." that opens the about box.
std::unique_ptr<QMenu> makeAboutMenu(const QString& program, const QIcon& icon, QWidget* parent);

} // namespace dcs::controller_tools
