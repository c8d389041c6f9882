// Quenda's timers on the steady clock: one message per period, a stall logged and not bunched.
#include "history/app/quenda_core.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace dcs;
using namespace dcs::history;
using namespace std::chrono_literals;

TEST(QuendaTimers, EachTimerOncePerPeriodAndAStallIsLoggedNotMadeUp)
{
    const SteadyTime t0{};
    QuendaTimers timers(t0);
    std::ostringstream out;
    StreamLog log(&out);
    EXPECT_TRUE(timers.Due(t0 + 499ms, log).empty());
    EXPECT_EQ(timers.Next(), t0 + 500ms);
    EXPECT_EQ(timers.Due(t0 + 500ms, log), (std::vector<int>{1}));
    EXPECT_EQ(timers.Next(), t0 + 1000ms);
    // 10 s: the tick and the icon timer; 60 s: all three.
    for (int k = 2; k < 20; ++k)
        timers.Due(t0 + k * 500ms, log);
    EXPECT_EQ(timers.Due(t0 + 10000ms, log), (std::vector<int>{1, 3}));
    for (int k = 21; k < 120; ++k)
        timers.Due(t0 + k * 500ms, log);
    EXPECT_EQ(timers.Due(t0 + 60000ms, log), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(out.str().empty()) << out.str();

    // The machine stalls for 3.2 s: one tick, the five periods missed are logged, the grid holds.
    EXPECT_EQ(timers.Due(t0 + 63700ms, log), (std::vector<int>{1}));
    EXPECT_NE(out.str().find("timer 1: 6 period(s) of 500 ms missed"), std::string::npos) << out.str();
    EXPECT_EQ(timers.Next(), t0 + 64000ms);
    EXPECT_TRUE(timers.Due(t0 + 63900ms, log).empty());
}
