// What the picture objects' dialogs ask of the program around them: the colour and font dialogs,
// the point browser of the "点名..." buttons and how a refused value is told. The editor passes the
// standard services; tests pass their own answers.
#pragma once

#include "graphics/model/property_pages.h"
#include "platform/draw/draw_context.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>

namespace dcs::graphics::ui {

struct DialogServices {
    // A colour chosen from `current`; nothing when the user cancels.
    std::function<std::optional<Color>(Color current, QWidget* parent)> chooseColour;
    // A font chosen from `current` (the face name in the description); nothing on cancel.
    std::function<std::optional<LogFont>(const LogFont& current, QWidget* parent)> chooseFont;
    // A point of the station database; nothing on cancel. Without it the "点名..." buttons are off.
    std::function<std::optional<PointChoice>(QWidget* parent)> browsePoint;
    // The same browser opened on `preset` and offering the kinds of `kindFilter` (kind_filter::
    // Analog or Digital); where it is missing the "点名..." buttons use `browsePoint`.
    std::function<std::optional<PointChoice>(const PointChoice& preset, int kindFilter, QWidget* parent)> browsePointAs;
    // Tells the user why a typed value is refused (the dialog then stays open).
    std::function<void(QWidget* parent, const std::string& message)> refuse;
};

// The colour dialog, the font dialog (screen fonts with effects) and warning message boxes; no
// point browser.
DialogServices StandardServices();

// A font description as the font dialog shows it, and the description of a font chosen there
// (height as the negative em height in pixels).
QFont FontOfDescription(const LogFont& font);
LogFont DescriptionOfFont(const QFont& font);

} // namespace dcs::graphics::ui
