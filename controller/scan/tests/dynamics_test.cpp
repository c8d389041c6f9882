#include "controller/scan/tests/block_script.h"
#include "controller/scan/tests/control_test_support.h"
#include "runfile/logic_runtime.h"

#include <gtest/gtest.h>

#include <cmath>

using fixture::RunFileBuilder;
using fixture::TestStation;
using namespace dcs::controller;

namespace {

using enum dcs::runfile::TypeCode;

// Scans a one-block station, the input constant set to inputs[i] before scan i, and compares
// AO1 after each scan.
void expectOutputs(TypeCode code, std::vector<double> fields, const std::vector<double>& inputs,
                   const std::vector<double>& expected)
{
    TestStation s(RunFileBuilder().add({code, 1, {}, std::move(fields)}).bytes());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        fixture::setParam<double>(s, code, 1, 192, inputs[std::min(i, inputs.size() - 1)]);
        s.scans(1);
        EXPECT_NEAR(s.ao(code, 1), expected[i], 1e-12) << "scan " << i + 1;
    }
}

TEST(Delay, DelaysByWholeExecutions)
{
    // delayTime 2 s: N = 4; the line starts empty, so 0 until the first input comes out.
    expectOutputs(DELAY, {0, 2, 9}, {1, 2, 3, 4, 5, 6, 7}, {0, 0, 0, 0, 1, 2, 3});
    // 0.4 s is N = 0: passes at once.
    expectOutputs(DELAY, {0, 0.4, 9}, {1, 2}, {1, 2});
}

TEST(Delay, TimesBeyondTheLineAreClamped)
{
    // 1000 s would be N = 2000: the line holds 119 executions of delay.
    std::vector<double> inputs(125);
    for (std::size_t i = 0; i < inputs.size(); ++i)
        inputs[i] = double(i + 1);
    std::vector<double> expected(125, 0.0);
    for (std::size_t i = 119; i < expected.size(); ++i)
        expected[i] = double(i - 119 + 1);
    expectOutputs(DELAY, {0, 1000, 0}, inputs, expected);
    // A negative time delays nothing.
    expectOutputs(DELAY, {0, -3, 0}, {5, 6}, {5, 6});
}

TEST(Integ, AddsTheInputEachExecution)
{
    expectOutputs(INTEG, {2, 1, 5}, {2}, {6, 7, 8});
    expectOutputs(INTEG, {2, 3, 0}, {2, -2}, {3, 0});
}

TEST(Diff, StepResponseDecaysToZero)
{
    // K s / (T s + 1) with K 2, T 1: a unit step gives K/T at once, then decays by e^(-dt/T) per
    // execution and settles at 0 for a constant input.
    const double a = std::exp(-0.5);
    expectOutputs(DIFF, {1, 1, 2, 0}, {1}, {2 * a, 2 * a * a, 2 * a * a * a});
    TestStation s(RunFileBuilder().add({DIFF, 1, {}, {3, 2, 4, 0}}).bytes());
    s.scans(100);
    EXPECT_NEAR(s.ao(DIFF, 1), 0, 1e-9) << "a constant input has no derivative";
    fixture::setParam<double>(s, DIFF, 1, 192, 4.0);
    s.scans(1);
    EXPECT_NEAR(s.ao(DIFF, 1), 2 * std::exp(-0.25), 1e-9) << "a step of 1 gives K/T, decayed over one execution";
}

TEST(Diff, TheStoppedBlock)
{
    TestStation s(RunFileBuilder().add({DIFF, 1, {}, {4, 0, 2, -3}}).bytes());
    EXPECT_DOUBLE_EQ(s.ao(DIFF, 1), -3) << "initialOutput after loading";
    s.scans(1);
    EXPECT_EQ(fixture::runOnce(s, DIFF, 1), -3);
    EXPECT_DOUBLE_EQ(s.ao(DIFF, 1), -3) << "T = 0 keeps the output";
    EXPECT_EQ(s.runtime(DIFF, 1).bytes().get<std::int32_t>(28), 0) << "not counted";
}

// CTF1 fields: AI, K, a0..a19, b0..b19, initialOutput, d, order.
std::vector<double> ctf1(double k, std::vector<double> a, std::vector<double> b, double initial, double d, double order)
{
    std::vector<double> f{0, k};
    a.resize(20);
    b.resize(20);
    f.insert(f.end(), a.begin(), a.end());
    f.insert(f.end(), b.begin(), b.end());
    f.insert(f.end(), {initial, d, order});
    return f;
}

TEST(Ctf1, FirstOrderRise)
{
    // 1/(s + 1): x0 grows by dt (u - x0), u the previous execution's input.
    expectOutputs(CTF1, ctf1(1, {1}, {1}, 7, 0, 1), {1}, {7, 7, 7.5, 7.75, 7.875});
}

TEST(Ctf1, SecondOrderFollowsTheStateModel)
{
    // 1/(s^2 + 3s + 2): forward Euler of x0' = -3 x0 + x1, x1' = -2 x0 + u, output x0.
    TestStation s(RunFileBuilder().add({CTF1, 1, {}, ctf1(1, {3, 2}, {0, 1}, 0, 0, 2)}).bytes());
    fixture::setParam<double>(s, CTF1, 1, 192, 1.0);
    s.scans(1);
    double x0 = 0, x1 = 0, u = 0;
    for (int i = 0; i < 6; ++i) {
        s.scans(1);
        const double n0 = (1 - 0.5 * 3) * x0 + ((0 - 0) * u + x1) * 0.5;
        const double n1 = (x1 - x0 * 2 * 0.5) + (1 - 0) * u * 0.5;
        x0 = n0, x1 = n1, u = 1;
        EXPECT_NEAR(s.ao(CTF1, 1), x0, 1e-12) << i;
    }
}

TEST(Ctf1, OrdersOutsideTheStateArraysAreClamped)
{
    // Order 0 has no state: the direct feed-through alone.
    expectOutputs(CTF1, ctf1(2, {}, {}, 1, 3, 0), {4}, {1, 25, 25});
    // Order 25 runs as order 20 (all coefficients 0 here: the states stay 0).
    expectOutputs(CTF1, ctf1(1, {}, {}, 0, 1, 25), {4}, {0, 4, 4});
    expectOutputs(CTF1, ctf1(1, {}, {}, 0, 1, -3), {4}, {0, 4});
}

TEST(Ctf2, LagStages)
{
    // n = 0 is a gain.
    expectOutputs(CTF2, {0, 3, 10, 0, 1}, {2}, {7, 7});
    // n = 2, T = 1: each stage s_i = a s_i + (1 - a) s_(i-1), this execution's value passed on.
    const double a = std::exp(-0.5);
    const double s1 = (1 - a) * 2, s2 = (1 - a) * s1;
    const double s1b = a * s1 + (1 - a) * 2, s2b = a * s2 + (1 - a) * s1b;
    expectOutputs(CTF2, {0, 2, 1, 2, 0.5}, {1}, {s2 + 0.5, s2b + 0.5});
    // Orders beyond 20 run as 20; a negative order as 0.
    TestStation s(RunFileBuilder().add({CTF2, 1, {}, {1, 1, 1, 99, 0}}).bytes());
    s.scans(200);
    EXPECT_NEAR(s.ao(CTF2, 1), 1, 1e-6);
    expectOutputs(CTF2, {0, 3, 10, -4, 1}, {2}, {7});
}

// DTF fields: AI, initialOutput, b0, denominatorCount, numeratorCount, K, sampleTime, D0..D19, N0..N19.
std::vector<double> dtf(double initial, double b0, double na, double nb, double k, double sampleTime,
                        std::vector<double> D, std::vector<double> N)
{
    std::vector<double> f{0, initial, b0, na, nb, k, sampleTime};
    D.resize(20);
    N.resize(20);
    f.insert(f.end(), D.begin(), D.end());
    f.insert(f.end(), N.begin(), N.end());
    return f;
}

TEST(Dtf, SamplesEverySampleTimeOfScanTime)
{
    // y = u + 0.5 y(k-1) with u = 1, one sample per second (every second execution).
    TestStation s(RunFileBuilder().add({DTF, 1, {}, dtf(10, 1, 1, 0, 1, 1.0, {-0.5}, {})}).bytes());
    fixture::setParam<double>(s, DTF, 1, 192, 1.0);
    s.scans(1);
    EXPECT_DOUBLE_EQ(s.ao(DTF, 1), 10) << "first execution: initialOutput";
    double y = 0;
    for (int k = 0; k < 60; ++k) {
        s.scans(1);
        y = 1 + 0.5 * y;
        EXPECT_DOUBLE_EQ(s.ao(DTF, 1), 10 + y) << "sample " << k;
        EXPECT_EQ(fixture::runOnce(s, DTF, 1), 3) << "between samples " << k;
        EXPECT_DOUBLE_EQ(s.ao(DTF, 1), 10 + y);
    }
}

TEST(Dtf, NumeratorHistoryAndGain)
{
    // y = K (b0 u + N0 h0 + N1 h1) - D0 y1, h0 and h1 the input history (the inputs one and two
    // samples back), y1 the previous sample's y.
    TestStation s(RunFileBuilder().add({DTF, 1, {}, dtf(0, 1, 1, 2, 2, 1.0, {0.25}, {1.5, 3})}).bytes());
    const double inputs[] = {0, 1, 1, 2};
    fixture::setParam<double>(s, DTF, 1, 192, inputs[0]);
    s.scans(1);
    double y1 = 0, h0 = 0, h1 = 0;
    for (int k = 1; k < 4; ++k) {
        fixture::setParam<double>(s, DTF, 1, 192, inputs[k]);
        s.scans(2); // a sample, then an execution between samples
        const double y = 2 * (1 * inputs[k] + 1.5 * h0 + 3 * h1) - 0.25 * y1;
        EXPECT_DOUBLE_EQ(s.ao(DTF, 1), y) << k;
        y1 = y;
        h1 = h0;
        h0 = inputs[k];
    }
}

TEST(Dtf, ShortSampleTimeNeverSamplesAndCountsAreClamped)
{
    TestStation s(RunFileBuilder().add({DTF, 1, {}, dtf(4, 1, 1, 1, 1, 0.5, {}, {})}).bytes());
    fixture::setParam<double>(s, DTF, 1, 192, 3.0);
    s.scans(3);
    EXPECT_EQ(fixture::runOnce(s, DTF, 1), -2);
    EXPECT_DOUBLE_EQ(s.ao(DTF, 1), 4);

    // Counts beyond the histories run as 20 (and negative ones as 0) without touching other state.
    TestStation t(RunFileBuilder().add({DTF, 1, {}, dtf(0, 1, 50, -7, 1, 1.0, {}, {})}).bytes());
    fixture::setParam<double>(t, DTF, 1, 192, 3.0);
    t.scans(5);
    EXPECT_DOUBLE_EQ(t.ao(DTF, 1), 3);
}

// Scans a one-block DTF station whose input is inputs[k] at sample k, and compares AO1 after
// each sample: the first execution only connects, then a sample is taken every second execution
// (sample time 1 s), the first in the second execution.
void expectSamples(std::vector<double> fields, const std::vector<double>& inputs, const std::vector<double>& expected)
{
    TestStation s(RunFileBuilder().add({DTF, 1, {}, std::move(fields)}).bytes());
    s.scans(1);
    for (std::size_t k = 0; k < expected.size(); ++k) {
        fixture::setParam<double>(s, DTF, 1, 192, inputs[k]);
        s.scans(k == 0 ? 1 : 2);
        EXPECT_NEAR(s.ao(DTF, 1), expected[k], 1e-12) << "sample " << k;
    }
}

TEST(Dtf, OneSampleDelay)
{
    // z^-1: numerator "0., 1." (b0/a0 = 0, N0 = b1/a0 = 1, numerator order 1), denominator "1.",
    // initial output 10: each sample shows the input of the sample before.
    expectSamples(dtf(10, 0, 0, 1, 1, 1.0, {}, {1}), {1, 2, 3, 4}, {10, 11, 12, 13});
    // 3 z^-2 ("0., 0., 1." with the gain 3).
    expectSamples(dtf(0, 0, 0, 2, 3, 1.0, {}, {0, 1}), {1, 2, 3, 4, 5}, {0, 0, 3, 6, 9});
}

TEST(Dtf, FirstOrderLagSettlesAtItsGain)
{
    // 0.5 z^-1 / (1 - 0.5 z^-1): a unit step gives 1 - 0.5^k at sample k and settles at the DC
    // gain 0.5 / (1 - 0.5) = 1.
    std::vector<double> expected;
    for (int k = 0; k < 60; ++k)
        expected.push_back(1 - std::pow(0.5, k));
    expectSamples(dtf(0, 0, 1, 1, 1, 1.0, {-0.5}, {0.5}), std::vector<double>(60, 1.0), expected);
}

TEST(Dtf, BetweenSamplesTheOutputKeepsTheLatestSample)
{
    // Without denominator history ("1.") and with it: every scan between two samples shows the
    // sample before it.
    expectOutputs(DTF, dtf(10, 0, 0, 1, 1, 1.0, {}, {1}), {1, 1, 2, 2, 3, 3, 4, 4}, {10, 10, 10, 11, 11, 12, 12, 13});
    expectOutputs(DTF, dtf(0, 1, 1, 0, 1, 1.0, {-0.5}, {}), {1, 1, 1, 1, 1}, {0, 1, 1, 1.5, 1.5});
}

TEST(Dtf, HoldAndForceInEveryScan)
{
    // Pass-through (b0 1) of a rising input, sampled in the even scans: while forced, every scan
    // shows the forced value, sampling or not; held, the output keeps the value it had when the
    // hold came, sampling or not.
    using script::ScanStep;
    const std::uint32_t hold = outputHoldBit(0), force = outputForceBit(0);
    auto input = [](double v) { return script::Sets{{192, v}}; };
    TestStation s(RunFileBuilder().add({DTF, 1, {}, dtf(0, 1, 0, 0, 1, 1.0, {}, {})}).bytes());
    script::runSteps(s, DTF, 1,
                     {ScanStep{.set = input(1), .ao = {0}},
                      ScanStep{.set = input(2), .ao = {2}},
                      ScanStep{.set = input(3), .ao = {2}},
                      ScanStep{.set = input(4), .ao = {42}, .command = force, .forcedAo = {42}},
                      ScanStep{.set = input(5), .ao = {42}},
                      ScanStep{.set = input(6), .ao = {42}},
                      ScanStep{.set = input(7), .ao = {6}, .command = 0},
                      ScanStep{.set = input(8), .ao = {6}, .command = hold},
                      ScanStep{.set = input(9), .ao = {6}},
                      ScanStep{.set = input(10), .ao = {6}},
                      ScanStep{.set = input(11), .ao = {10}, .command = 0}});
}

TEST(Dtf, StateWithoutScanTimeKeepsSampling)
{
    // A state saved before the scan time was kept has 0 there, with the sample clock far ahead:
    // the block goes on sampling every sample time instead of waiting for the clock.
    TestStation s(RunFileBuilder().add({DTF, 1, {}, dtf(0, 1, 0, 0, 1, 1.0, {}, {})}).bytes());
    fixture::setParam<double>(s, DTF, 1, 192, 1.0);
    s.scans(41);
    ASSERT_DOUBLE_EQ(s.ao(DTF, 1), 1);
    s.runtime(DTF, 1).bytes().set<double>(dcs::runfile::field<&dcs::runfile::DtfRuntime::scanTime>.at, 0.0);
    fixture::setParam<double>(s, DTF, 1, 192, 2.0);
    s.scans(4);
    EXPECT_DOUBLE_EQ(s.ao(DTF, 1), 2);
}

} // namespace
