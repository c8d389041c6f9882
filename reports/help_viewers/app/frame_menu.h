// The menu bar of a help viewer's frame from its table: actions named "command<id>", each chosen
// command handed to the frame.
#pragma once

#include "reports/help_viewers/app/help_viewer_texts.h"

#include <QAction>
#include <QMainWindow>

#include <functional>
#include <map>
#include <span>

namespace dcs::help_viewers {

std::map<int, QAction*> BuildFrameMenu(QMainWindow& frame, std::span<const MenuPopup> popups,
                                       const std::function<void(int id)>& onCommand);

} // namespace dcs::help_viewers
