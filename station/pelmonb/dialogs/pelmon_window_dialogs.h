// The command road's dialogs on a PelmonB window: the stations' boxes, confirmation and AO pad,
// with PelmonB's own keypad for set values, user numbers and (masked) passwords.
#pragma once

#include "station/ui/window_command_dialogs.h"

namespace dcs::station::pelmonb {

class PelmonWindowDialogs : public ui::WindowCommandDialogs {
public:
    using ui::WindowCommandDialogs::WindowCommandDialogs;

    std::optional<std::string> NumericKeypad(const std::string& preset) override;
    std::optional<std::string> PasswordKeypad() override;
};

} // namespace dcs::station::pelmonb
