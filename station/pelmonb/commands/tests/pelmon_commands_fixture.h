// PelmonB's command windows on the command road's fakes: station 3 on line (address number 3, both
// nets up) on the loopback base "127.0.0.0" (net A 127.0.0.N, net B 127.0.1.N), the history
// station 127.0.0.9, an operator "张工" with rights 3, and a clock that stands at 2026-03-05
// 08:09:10 local time and only counts its pauses.
#pragma once

#include "station/commands/tests/road_fakes.h"
#include "station/pelmonb/commands/pelmon_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace dcs::station::pelmonb::testing {

using commands::ClickedKind;
using commands::ClickedObject;
using commands::Flow;
using commands::Millis;
using namespace commands::testing;

std::chrono::system_clock::time_point FixedTime();

struct PelmonCommandsFixture : ::testing::Test {
    PelmonStation pelmon;
    CountingClock clock{FixedTime()};
    RecordingLink link;
    std::ostringstream logText;
    StreamLog log{&logText};
    ScriptedDialogs dialogs;
    ManualTimer timer;
    std::filesystem::path home;

    PelmonCommandsFixture();
    ~PelmonCommandsFixture() override;

    PelmonCommands Window(CommandWindow window);
    // Station n on line with address number a and pairing word `pairing`, all nets up.
    void Online(std::int32_t n, std::int32_t a, std::int32_t pairing = 0);
    // Today's event file as text; empty when there is none.
    std::string EventFileText() const;
    bool EventFileExists() const;
    std::vector<std::string> HistoryMessages() const;
    // The attempts on and the sends to the command ports (6301..6400).
    std::vector<Attempt> CommandAttempts() const;
    std::vector<Sent> CommandSends() const;
};

// A button of the given command code text and frames, caption "给水阀增", page 2, module 15.
ClickedObject Button(const std::string& code, const Bytes& first, const Bytes& second, const std::string& text);
ClickedObject HotSpot(const std::string& code, const Bytes& first, const Bytes& second, const std::string& text);
// A button (or hot spot) whose action is a keypad value of set-value kind `setValueKind` for block 15 of
// station `station`, set-value page 4, module 6.
ClickedObject SetValue(ClickedKind kind, std::int32_t station, int setValueKind);
// "MAO" on station 3, block 15, block kind `blockKind`, step 1.5, ramp factor -2.7, its "HAO" frame.
ClickedObject MaoButton(int blockKind = 0);

} // namespace dcs::station::pelmonb::testing
