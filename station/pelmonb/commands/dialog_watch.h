// The dialogs of one PelmonB window as its command road asks them, watched: while any box or
// dialog of the window is open (one the road asked for, or one the window opened itself, such as
// its command code text box) the window's held-press repetition is not asked for, so that repeats
// neither stack boxes nor send commands behind an open dialog.
#pragma once

#include "station/commands/command_dialogs.h"

namespace dcs::station::pelmonb {

class DialogWatch final : public commands::CommandDialogs {
public:
    explicit DialogWatch(commands::CommandDialogs& dialogs) : m_dialogs(dialogs) {}

    // Marks a box or dialog that the window runs itself as open while it lives.
    class Open {
    public:
        explicit Open(DialogWatch& watch) : m_watch(watch) { ++m_watch.m_open; }
        ~Open() { --m_watch.m_open; }
        Open(const Open&) = delete;
        Open& operator=(const Open&) = delete;

    private:
        DialogWatch& m_watch;
    };

    bool AnyOpen() const { return m_open > 0; }

    void Message(const std::string& text) override;
    bool Confirm(const std::string& prompt) override;
    bool OkCancel(const std::string& text, const std::string& caption) override;
    std::optional<std::string> NumericKeypad(const std::string& preset) override;
    std::optional<std::string> PasswordKeypad() override;
    std::optional<std::string> AoKeypad(const std::string& currentValue) override;

private:
    commands::CommandDialogs& m_dialogs;
    int m_open = 0;
};

} // namespace dcs::station::pelmonb
