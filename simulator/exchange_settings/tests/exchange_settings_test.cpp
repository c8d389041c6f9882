// The exchange settings' commands, check marks and the send mode across the first timer ticks.
#include "simulator/exchange_settings/exchange_settings.h"

#include <gtest/gtest.h>

namespace dcs::simulator {
namespace {

using S = ExchangeSettings;

CommandState state(const S& s, int command) { return s.OnUpdateCommand(command).value(); }

TEST(NexloExchangeSettings, DefaultsAndTheirCheckMarks)
{
    S s;
    EXPECT_TRUE(state(s, S::SendAll).checked);
    EXPECT_FALSE(state(s, S::ExceptionReport).checked);
    EXPECT_TRUE(state(s, S::DeadBand00001).checked);
    EXPECT_FALSE(state(s, S::DeadBand0001).checked);
    EXPECT_TRUE(state(s, S::Period200).checked);
    EXPECT_TRUE(state(s, S::DynamicRefresh).checked);
    EXPECT_FALSE(s.OnUpdateCommand(32840));
    EXPECT_FALSE(s.OnCommand(32825));
}

TEST(NexloExchangeSettings, PeriodOnlyWhileStoppedSendModeAndDeadBandAlways)
{
    S s;
    s.OnExchangeStart();
    for (int c = S::Period50; c <= S::Period500; ++c)
        EXPECT_EQ(state(s, c).enabled, false) << c;
    EXPECT_FALSE(s.OnCommand(S::Period50));
    EXPECT_EQ(s.periodMs, 200);

    EXPECT_TRUE(s.OnCommand(S::ExceptionReport));
    EXPECT_EQ(s.sendAll, 0);
    EXPECT_TRUE(s.OnCommand(S::DeadBand01));
    EXPECT_EQ(s.deadBand, 0.1);
    EXPECT_TRUE(state(s, S::DeadBand01).checked);

    s.OnExchangeStop();
    EXPECT_TRUE(s.OnCommand(S::Period50));
    EXPECT_EQ(s.periodMs, 50);
    EXPECT_TRUE(state(s, S::Period50).checked);

    EXPECT_TRUE(s.OnCommand(S::DynamicRefresh));
    EXPECT_FALSE(s.dynamicRefresh);
}

TEST(NexloExchangeSettings, DeadBandCheckMarkComparesExactly)
{
    S s;
    s.deadBand = 0.0003 / 3; // 9.999999999999999e-05, not the item's constant
    EXPECT_FALSE(state(s, S::DeadBand00001).checked);
    s.OnCommand(S::DeadBand000001);
    EXPECT_TRUE(state(s, S::DeadBand000001).checked);
}

TEST(NexloExchangeSettings, FirstThreeTicksSendAllThenTheSendMode)
{
    S s;
    s.OnCommand(S::ExceptionReport);
    s.OnExchangeStart();
    EXPECT_EQ(s.sendMode, 0);
    for (int tick = 1; tick <= 3; ++tick) {
        s.OnValueTimerTick();
        EXPECT_TRUE(state(s, S::SendAll).checked) << tick;
    }
    s.OnValueTimerTick();
    EXPECT_TRUE(state(s, S::ExceptionReport).checked);
    for (int tick = 5; tick <= 15; ++tick)
        s.OnValueTimerTick();
    EXPECT_EQ(s.tickCounter, 10);
    EXPECT_EQ(s.sendAll, 0);

    // "全部发送" while running starts the three ticks again and makes it the send mode.
    s.OnCommand(S::SendAll);
    EXPECT_EQ(s.tickCounter, 0);
    s.OnValueTimerTick();
    EXPECT_EQ(s.sendAll, 1);
}

// A stop within the first three ticks returns the flag to the user's exception report, so the
// next start keeps it as its send mode.
TEST(NexloExchangeSettings, StopWithinTheFirstTicksKeepsTheSendModeForTheNextStart)
{
    S s;
    s.OnCommand(S::ExceptionReport);
    s.OnExchangeStart();
    s.OnValueTimerTick();
    EXPECT_EQ(s.sendAll, 1);
    s.OnExchangeStop();
    EXPECT_EQ(s.sendAll, 0);
    EXPECT_EQ(s.OnUpdateCommand(S::ExceptionReport)->checked, true);
    s.OnExchangeStart();
    EXPECT_EQ(s.sendMode, 0);
    for (int tick = 1; tick <= 3; ++tick)
        s.OnValueTimerTick();
    EXPECT_EQ(s.sendAll, 1);
    s.OnValueTimerTick();
    EXPECT_EQ(s.sendAll, 0);
}

} // namespace
} // namespace dcs::simulator
