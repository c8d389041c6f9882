// The command road's dialogs on a window.
#include "station/ui/window_command_dialogs.h"

#include "station/ui/confirm_dlg.h"
#include "station/ui/keypad_dlg.h"
#include "station/ui/message_box.h"

namespace dcs::station::ui {

// Puts each question to the operator and hands the answer back to the caller. The confirmation and
// the keypads are built anew in each call, so no entry is carried over from one question to the
// next; the owner pointer is the only state kept.
void WindowCommandDialogs::Message(const std::string& text)
{
    ShowMessage(m_owner, text);
}

bool WindowCommandDialogs::Confirm(const std::string& prompt)
{
    CConfirmDlg dlg(m_owner);
    dlg.prompt = prompt;
    return dlg.DoModal() == IDOK;
}

bool WindowCommandDialogs::OkCancel(const std::string& text, const std::string& caption)
{
    return AskOkCancel(m_owner, text, caption);
}

std::optional<std::string> WindowCommandDialogs::NumericKeypad(const std::string& preset)
{
    CKeypadDlg keypad;
    return RunKeypad(keypad, preset, false);
}

std::optional<std::string> WindowCommandDialogs::PasswordKeypad()
{
    CKeypadDlg keypad;
    // No preset, and the last argument asks for masked entry.
    return RunKeypad(keypad, {}, true);
}

std::optional<std::string> WindowCommandDialogs::AoKeypad(const std::string& currentValue)
{
    CAoKeypadDlg pad;
    pad.m_currentValue = currentValue;
    // Any end other than OK gives no value, which the caller can tell from an empty text.
    if (pad.DoModal() != IDOK)
        return std::nullopt;
    return pad.m_setValue;
}

} // namespace dcs::station::ui
