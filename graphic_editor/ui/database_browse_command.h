// The view's point browser, command 32877 "数据库浏览(L&ib)": the point browse dialog over the
// program's point lists, opened at station 1, point 1, kind AI with every kind offered. The choice
// is only looked at.
#pragma once

#include "graphics/model/display_dialog_data.h"
#include "pointdb/point_database.h"

#include <QWidget>

#include <vector>

namespace dcs::graphics {

// The dialog's state as the command presets it.
BrowseState DatabaseBrowsePreset();
void RunDatabaseBrowse(QWidget* parent, const PointDatabase& db, const std::vector<int>& stations);

} // namespace dcs::graphics
