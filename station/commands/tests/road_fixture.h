// The command road on fakes: a station with station 3 on line (address number 3, both nets up)
// on the loopback base "127.0.0.0" (net A 127.0.0.N, net B 127.0.1.N), an operator of level 3,
// and the engine of one caller.
#pragma once

#include "station/commands/tests/road_fakes.h"

#include "platform/users/user_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace dcs::station::commands::testing {

// 2026-03-05 08:09:10 local time.
std::chrono::system_clock::time_point FixedTime();

struct RoadFixture : ::testing::Test {
    StationTables tables;
    users::UserTable users;
    CountingClock clock{FixedTime()};
    RecordingLink link;
    std::ostringstream logText;
    StreamLog log{&logText};
    CommandStation station{tables, users, link, clock, log};
    ScriptedDialogs dialogs;
    ManualTimer timer;
    std::filesystem::path home;

    RoadFixture();
    ~RoadFixture() override;

    CommandRoad Road(Caller caller);
    // Station N on line with address number a, both nets up.
    void Online(std::int32_t n, std::int32_t a);
    // The lines of today's event file.
    std::string EventFileText() const;
    // The event messages that reached the history station's port.
    std::vector<std::string> HistoryMessages() const;
    // The sends to a command port.
    std::vector<Sent> Commands(std::int32_t station) const { return link.SentTo(static_cast<std::uint16_t>(6300 + station)); }
};

} // namespace dcs::station::commands::testing
