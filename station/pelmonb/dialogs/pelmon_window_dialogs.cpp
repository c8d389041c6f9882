// PelmonB's keypad on the command road.
#include "station/pelmonb/dialogs/pelmon_window_dialogs.h"

#include "station/pelmonb/dialogs/keypad_dlg.h"

namespace dcs::station::pelmonb {

// Each call runs a new keypad, so no typed text carries over to the next one; a cancelled keypad
// gives nothing.
std::optional<std::string> PelmonWindowDialogs::NumericKeypad(const std::string& preset)
{
    CKeypadDlg keypad;
    return ui::RunKeypad(keypad, preset, false);
}

std::optional<std::string> PelmonWindowDialogs::PasswordKeypad()
{
    // The empty preset offers no text.
    CKeypadDlg keypad;
    return ui::RunKeypad(keypad, {}, true);
}

} // namespace dcs::station::pelmonb
