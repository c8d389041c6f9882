/*
 * Runs points through scripted passes and checks the flags, values and alarm times that come out.
 * A scenario names a point kind, its settings and its passes; the test builds a fresh record and
 * state for it, and run() takes the passes in order through beforeRecord(), where the kind has
 * one, and afterRecord(). The state carries over from pass to pass, so a row depends on the rows
 * before it. One evaluator and one clock serve all scenarios.
 */
#include "controller/tables/point_status.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace dcs::controller;

namespace {

enum class Kind { AI, RT, AM, DI, DM, AO };

// One IO value pass over one point: the value before the pass (and bits a command set since the
// last pass), the flags and value the record carries, the flags left between passes, and whether
// the alarm time is stamped in this pass.
struct Pass {
    double value;
    std::int32_t setBefore;
    std::int32_t recordFlags;
    std::int32_t flagsAfter;
    bool stamped;
    std::optional<double> recordValue = std::nullopt;
};

// The table fills this by position, so the order of the fields must stay and a new one belongs at
// the end.
struct Scenario {
    std::string name;
    Kind kind;
    std::vector<Pass> passes;
    // The defaults lie far beyond the values in the table, so a scenario raises only the limit
    // alarms whose limits it gives.
    double highLimit = 1e9, lowLimit = -1e9, highHighLimit = 1e9, lowLowLimit = -1e9;
    double deadband = 0, rateLimit = 0, cutoff = 0;
    std::int32_t inhibit = 0;
    std::int32_t alarmValue = 1;
};

template <class Rec>
void configureAnalog(Rec& r, const Scenario& sc)
{
    r.highLimit = sc.highLimit;
    r.lowLimit = sc.lowLimit;
    r.highHighLimit = sc.highHighLimit;
    r.lowLowLimit = sc.lowLowLimit;
    r.alarmDeadband = sc.deadband;
    r.rateLimit = sc.rateLimit;
    r.alarmInhibit = sc.inhibit;
}

template <class Rec, class State>
void run(const Scenario& sc, const Rec& rec, State& s, PointStatusEvaluator& eval, std::int32_t& clock)
{
    for (std::size_t i = 0; i < sc.passes.size(); ++i) {
        const Pass& p = sc.passes[i];
        // Moves on before the evaluation, so that a time stamped in this pass differs from one
        // stamped in an earlier pass.
        ++clock;
        s.value = static_cast<decltype(s.value)>(p.value);
        // Adds to the bits the last pass left and clears none, so a bit that outlives its pass
        // shows up in the next row.
        s.flags |= p.setBefore;
        std::int32_t timeBefore = 0;
        // A state without an alarm time skips the stamp checks, and its `stamped` column is then
        // not looked at.
        if constexpr (requires { s.alarmTime; })
            timeBefore = s.alarmTime;
        if constexpr (requires { eval.beforeRecord(rec, s); })
            eval.beforeRecord(rec, s);
        // Checked between the two calls, because afterRecord() drops bits the record must still
        // carry: an AI's 0x44 is 0 afterwards.
        EXPECT_EQ(s.flags, p.recordFlags) << sc.name << " pass " << i;
        if (p.recordValue) {
            EXPECT_EQ(s.value, *p.recordValue) << sc.name << " pass " << i;
        }
        PointStatusEvaluator::afterRecord(s);
        EXPECT_EQ(s.flags, p.flagsAfter) << sc.name << " pass " << i << " between passes";
        if constexpr (requires { s.alarmTime; }) {
            // Works both ways: a missing stamp fails, and so does a second stamp while the same
            // alarm stands.
            EXPECT_EQ(s.alarmTime != timeBefore, p.stamped) << sc.name << " pass " << i;
            if (p.stamped) {
                EXPECT_EQ(s.alarmTime, clock) << sc.name << " pass " << i;
            }
        }
    }
}

} // namespace

TEST(PointStatus, AlarmEvaluation)
{
    // With high limit 80 and dead band 2, 81 raises nothing, 82.5 is past 82 and raises 0x44, 79
    // keeps it and 78 clears it. Low-low limit 10 is already raised at 9.9, without waiting for 8,
    // and clears at 12. With rate limit 10 and half-second passes, 0 to 6 is 12 per second and
    // alarms; 6 to 11 is exactly 10 and does not. The flags are 0 between these passes, so a
    // standing alarm has to be remembered outside them.
    const std::vector<Scenario> scenarios = {
        {"AI high with dead band", Kind::AI,
         {{81, 0, 0, 0, false}, {82.5, 0, 0x44, 0, true}, {79, 0, 0x44, 0, false}, {78, 0, 0, 0, false}},
         80, -1e9, 1e9, -1e9, 2},
        {"AI low with dead band", Kind::AI,
         {{17.9, 0, 0x48, 0, true}, {21.9, 0, 0x48, 0, false}, {22, 0, 0, 0, false}}, 1e9, 20, 1e9, -1e9, 2},
        {"AI high-high also raises high", Kind::AI,
         {{93, 0, 0x54, 0, true}, {89, 0, 0x54, 0, false}, {87.9, 0, 0x44, 0, true}}, 80, -1e9, 90, -1e9, 2},
        {"low-low enters at the limit itself", Kind::RT,
         {{9.9, 0, 0x60, 0, true}, {11.9, 0, 0x60, 0, false}, {12, 0, 0, 0, false}}, 1e9, -1e9, 1e9, 10, 2},
        {"rate per second at the half-second pass", Kind::AI,
         {{0, 0, 0, 0, false}, {6, 0, 0x42, 0, true}, {11, 0, 0, 0, false}}, 1e9, -1e9, 1e9, -1e9, 0, 10},
        {"AI cut-off near the range bottom", Kind::AI,
         {{0.8, 0, 0, 0, false, 0.0}, {1.2, 0, 0, 0, false, 1.2}}, 1e9, -1e9, 1e9, -1e9, 0, 0, 1},
        {"inhibit clears bad source and hold, cut-off still applies", Kind::AI,
         {{0.5, kBadSourceBit | kHoldBit | alarmAckBit(1), alarmAckBit(1), alarmAckBit(1), false, 0.0}},
         0, -1e9, 1e9, -1e9, 0, 0, 1, 1},
        {"bad source skips evaluation and keeps bits", Kind::AI,
         {{95, kBadSourceBit, kBadSourceBit, kBadSourceBit, false}}, 80},
        {"bad source in alarm keeps every bit between passes", Kind::AI,
         {{50, kBadSourceBit | kAlarmBit | kHighBit, 0x45, 0x45, true}}, 80},
        {"hold mark of an AI lasts one record", Kind::AI,
         {{50, kHoldBit, kHoldBit, 0, false}, {50, 0, 0, 0, false}}},
        {"hold mark of an AO stays", Kind::AO, {{50, kHoldBit, kHoldBit, kHoldBit, false}, {50, 0, kHoldBit, kHoldBit, false}}},
        {"AM high acknowledge dropped when the alarm goes, low kept", Kind::AM,
         {{85, alarmAckBit(1), 0x444, 0x400, true},
          {15, alarmAckBit(2), 0x848, 0x800, true},
          {50, 0, 0x800, 0x800, false}},
         80, 20},
        {"AM ignores bad source", Kind::AM, {{85, kBadSourceBit, 0x45, 0x01, true}}, 80},
        {"DI state alarm", Kind::DI,
         {{0, 0, 0, 0, false}, {1, 0, 0x44, 0, true}, {1, 0, 0x44, 0, false}, {0, 0, 0, 0, false}}},
        {"DI alarm inhibited keeps bad source", Kind::DI,
         {{1, kBadSourceBit | kHoldBit, kBadSourceBit, kBadSourceBit, false}}, 1e9, -1e9, 1e9, -1e9, 0, 0, 0, 1},
        {"DM bad source and alarm still cleared", Kind::DM,
         {{1, kBadSourceBit, 0x45, 0x01, true}}},
    };

    std::int32_t clock = 1000;
    // Captures the clock by reference, so the evaluator sees each step run() makes.
    PointStatusEvaluator eval([&clock] { return clock; });
    for (const auto& sc : scenarios) {
        switch (sc.kind) {
        case Kind::AI: {
            AiPointRecord r;
            configureAnalog(r, sc);
            // With this range, the cut-off of 1 turns 0.8 into 0 and leaves 1.2 as it is.
            r.rangeHigh = 100;
            r.rangeLow = 0;
            r.cutoff = sc.cutoff;
            AiPointState s;
            run(sc, r, s, eval, clock);
            break;
        }
        case Kind::RT: {
            RtPointRecord r;
            configureAnalog(r, sc);
            RtPointState s;
            run(sc, r, s, eval, clock);
            break;
        }
        // In the acknowledge scenario 85 with bit 0x400 gives 0x444; at 15 the high acknowledge
        // falls away and 0x848 remains; at 50 no alarm stands, yet 0x800 stays.
        case Kind::AM: {
            AmPointRecord r;
            configureAnalog(r, sc);
            AmPointState s;
            run(sc, r, s, eval, clock);
            break;
        }
        case Kind::DI: {
            DiPointRecord r;
            r.alarmValue = sc.alarmValue;
            r.alarmInhibit = sc.inhibit;
            DiPointState s;
            run(sc, r, s, eval, clock);
            break;
        }
        case Kind::DM: {
            DmPointRecord r;
            r.alarmValue = sc.alarmValue;
            DmPointState s;
            run(sc, r, s, eval, clock);
            break;
        }
        case Kind::AO: {
            AoPointRecord r;
            AoPointState s;
            run(sc, r, s, eval, clock);
            break;
        }
        }
    }
}
