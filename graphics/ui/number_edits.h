// The number edits of the dialogs: shown from an int or a double, read back through the checks of
// the picture model; a refused text is told through the services, and the edit takes the focus
// with its text selected.
#pragma once

#include "graphics/ui/dialog_services.h"

#include <QLineEdit>

#include <optional>

namespace dcs::graphics::ui {

QLineEdit* MakeEdit(const QString& name, QWidget* parent, int width = 70);
void ShowInteger(QLineEdit* edit, int value);
void ShowNumber(QLineEdit* edit, double value);

std::optional<int> ReadInteger(QLineEdit* edit, const DialogServices& services);
std::optional<int> ReadIntegerInRange(QLineEdit* edit, int min, int max, const DialogServices& services);
std::optional<int> ReadUnsigned(QLineEdit* edit, const DialogServices& services);
std::optional<double> ReadNumber(QLineEdit* edit, const DialogServices& services);
std::optional<double> ReadNumberInRange(QLineEdit* edit, double min, double max, const DialogServices& services);

// The value range and travel of the move and pointer dialogs ("最大值", "最小值", "最大移动距离" from
// 0 to `largestTravel`), read in that order; nothing once one is refused.
struct TravelRange {
    double maximum = 0.0;
    double minimum = 0.0;
    int travel = 0;
};
std::optional<TravelRange> ReadTravelRange(QLineEdit* maximum, QLineEdit* minimum, QLineEdit* travel, int largestTravel,
                                           const DialogServices& services);

} // namespace dcs::graphics::ui
