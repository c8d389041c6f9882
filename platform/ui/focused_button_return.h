// Return and Enter at a dialog's push button that has the keyboard press that button, as on the
// desktop the dialogs come from: an operator who reaches a key with Tab presses it with Return as
// with Space, and Return elsewhere in the dialog still presses its default button. Every window
// program installs this once in its main.
#pragma once

namespace dcs::ui {

// Installs the rule for the running application (again: no further effect). It acts only on a
// shown, enabled push button of a dialog that is neither its default nor an automatic default (Qt
// gives Return to those itself) and that has the keyboard; every other key, widget and window is
// left to Qt.
void installFocusedButtonReturn();

} // namespace dcs::ui
