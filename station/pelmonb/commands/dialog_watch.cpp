// The watched dialogs of a PelmonB window.
#include "station/pelmonb/commands/dialog_watch.h"

namespace dcs::station::pelmonb {

// Passes each dialog call to m_dialogs and hands its answer back unchanged, with a local Open
// object around it. Open is built before the call and destroyed after it returns or throws, so it
// spans the whole time the dialog is up; each new dialog method needs the same.
void DialogWatch::Message(const std::string& text)
{
    const Open open(*this);
    m_dialogs.Message(text);
}

bool DialogWatch::Confirm(const std::string& prompt)
{
    const Open open(*this);
    return m_dialogs.Confirm(prompt);
}

bool DialogWatch::OkCancel(const std::string& text, const std::string& caption)
{
    const Open open(*this);
    return m_dialogs.OkCancel(text, caption);
}

std::optional<std::string> DialogWatch::NumericKeypad(const std::string& preset)
{
    const Open open(*this);
    return m_dialogs.NumericKeypad(preset);
}

std::optional<std::string> DialogWatch::PasswordKeypad()
{
    const Open open(*this);
    return m_dialogs.PasswordKeypad();
}

std::optional<std::string> DialogWatch::AoKeypad(const std::string& currentValue)
{
    const Open open(*this);
    return m_dialogs.AoKeypad(currentValue);
}

} // namespace dcs::station::pelmonb
