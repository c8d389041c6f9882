// Typing on the keyboard, for window tests: each key goes to the widget that has the keyboard when it
// is pressed, as a user's keys do (a field that moves the keyboard on gets no further keys).
#pragma once

#include <QString>
#include <Qt>

#include <functional>

class QDialog;
class QWidget;

namespace dcs::ui::testing {

// Waits (up to 5 s) until `window` is active and a widget of it has the keyboard.
bool waitForKeyboard(QWidget& window);

// Types `keys` (printable characters; "\r" is Return) key by key into the focus widget. False when no
// widget has the keyboard at some key (the rest is not typed). With `held` (Shift, Control, ...),
// those keys are pressed before each key and released after it, as a user holds Shift for a ".".
bool typeAtKeyboard(const QString& keys, Qt::KeyboardModifiers held = Qt::NoModifier);

// One key that types nothing (Shift, an arrow, ...) pressed and released at the focus widget. False
// when no widget has the keyboard.
bool pressKeyAtKeyboard(Qt::Key key);

// Once the next modal dialog shows and has the keyboard: `atOpening` (may be empty) sees it, then
// `keys` are typed, then `after` (may be empty) sees it if it is still open. A dialog that never gets
// the keyboard is rejected. For dialogs that their program opens and runs itself.
void typeIntoNextModal(const QString& keys, std::function<void(QDialog&)> atOpening = {},
                       std::function<void(QDialog&)> after = {});

} // namespace dcs::ui::testing
