// The command road's dialogs on a station window: information boxes and questions owned by the
// window, `CConfirmDlg`, `CKeypadDlg` (masked while a password is asked for) and `CAoKeypadDlg`.
#pragma once

#include "station/commands/command_dialogs.h"

class QWidget;

namespace dcs::station::ui {

class WindowCommandDialogs : public commands::CommandDialogs {
public:
    // `owner` owns the boxes and parents the confirmation; the keypads have no parent.
    explicit WindowCommandDialogs(QWidget* owner) : m_owner(owner) {}

    void Message(const std::string& text) override;
    bool Confirm(const std::string& prompt) override;
    bool OkCancel(const std::string& text, const std::string& caption) override;
    std::optional<std::string> NumericKeypad(const std::string& preset) override;
    std::optional<std::string> PasswordKeypad() override;
    std::optional<std::string> AoKeypad(const std::string& currentValue) override;

private:
    QWidget* m_owner;
};

} // namespace dcs::station::ui
