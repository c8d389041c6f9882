// The pen rows of the curve dialogs: a header ("连接点" or "连接点变量", "颜色", "下限", "上限")
// and per pen its check box "曲线一" to "曲线四" ("pen1".."pen4"), its point with "?"
// ("pointName1", "browse1", ...), its low and high ("low1", "high1", ...); the caller puts the
// colour control in column 2.
#pragma once

#include "graphics/model/display_dialog_data.h"
#include "pointdb/point_database.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>

#include <array>
#include <string>

namespace dcs::graphics::ui {

// The pen check boxes' texts.
inline constexpr std::array<const char*, 4> kPenTexts{"曲线一", "曲线二", "曲线三", "曲线四"};

struct PenRow {
    QCheckBox* enabled;
    QLineEdit* low;
    QLineEdit* high;
};

void AddPenHeader(QGridLayout* grid, const QString& pointTitle, QWidget* parent);
// Row pen + 1 of the grid for pen 0..3.
PenRow AddPenRow(QGridLayout* grid, std::size_t pen, int enabled, const std::string& name, BrowseState& browse,
                 const PointDatabase& db, double low, double high, QWidget* parent);

} // namespace dcs::graphics::ui
