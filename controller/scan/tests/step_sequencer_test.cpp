#include "controller/scan/tests/block_script.h"

#include <gtest/gtest.h>

using namespace script;

namespace {

using enum dcs::runfile::TypeCode;

// Run-record offsets.
[[maybe_unused]] constexpr std::size_t kTmode = 192, kBitDis = 200, kMaxSteps = 264;
constexpr std::size_t digital(int pin) { return 208 + 4 * static_cast<std::size_t>(pin); }
constexpr std::size_t kStart = digital(0), kStop = digital(1), kDelay = digital(2), kRst = digital(11),
                      kDstep = digital(12), kJstep = digital(13);
constexpr std::size_t fb(int step) { return digital(2 + step); }
[[maybe_unused]] constexpr std::size_t stepTime(int step) { return 268 + 4 * static_cast<std::size_t>(step - 1); }
[[maybe_unused]] constexpr std::size_t stepLimit(int step) { return 300 + 4 * static_cast<std::size_t>(step - 1); }

// Fields after the head: Tmode, BitDis, 14 digital constants, maxSteps, 8 set times, 8 limits.
std::vector<double> record(double maxSteps, std::vector<double> times = {}, std::vector<double> limits = {},
                           double tmode = 0, double bitDis = 0)
{
    std::vector<double> f{tmode, bitDis};
    f.resize(16, 0);
    f.push_back(maxSteps);
    times.resize(8, 0);
    limits.resize(8, 0);
    f.insert(f.end(), times.begin(), times.end());
    f.insert(f.end(), limits.begin(), limits.end());
    return f;
}

// Outputs Run, Fail, End, Step1..Step8.
std::vector<std::int32_t> outs(int run, int fail, int end, int commanded = 0)
{
    std::vector<std::int32_t> d{run, fail, end, 0, 0, 0, 0, 0, 0, 0, 0};
    if (commanded > 0)
        d[2 + static_cast<std::size_t>(commanded)] = 1;
    return d;
}

std::vector<ScanStep> repeat(int n, ScanStep s)
{
    return std::vector<ScanStep>(static_cast<std::size_t>(n), s);
}

const Sets kStartEdge = {{kStart, 1}};

class StepctlCases : public ::testing::TestWithParam<KindCase> {};

TEST_P(StepctlCases, Scans) { runCase(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Stepctl, StepctlCases,
    ::testing::Values(
        // A Start already 1 in the first execution starts nothing; the next edge does. Step 1
        // (set time 2 s, feedback present) runs five executions, step 2 begins in the fifth.
        KindCase{"FiveExecutionsForStep1", STEPCTL, record(3, {2, 4}),
                 {{.set = {{kStart, 1}, {fb(1), 1}}, .ao = {0, 0, 0}, .dout = outs(0, 0, 0)},
                  {.set = {{kStart, 0}}},
                  {.set = kStartEdge, .ao = {1, 0.5, 1.5}, .dout = outs(1, 0, 0, 1)},
                  {.ao = {1, 1.0, 1.0}, .dout = outs(1, 0, 0, 1)},
                  {.ao = {1, 1.5, 0.5}, .dout = outs(1, 0, 0, 1)},
                  {.ao = {1, 2.0, 0.0}, .dout = outs(1, 0, 0, 1)},
                  {.ao = {2, 0.0, 4.0}, .dout = outs(1, 0, 0, 2)},
                  {.ao = {2, 0.5, 3.5}, .dout = outs(1, 0, 0, 2)}}},
        // No feedback: the step waits beyond its set time (Trst negative) and fails in the
        // execution in which its timer exceeds its 10 s limit, the 21st.
        KindCase{"TimeOutOnThe21stExecution", STEPCTL, record(2, {2}, {10}),
                 concat(concat({{}, {.set = kStartEdge, .ao = {1, 0.5, 1.5}}},
                               repeat(18, {.dout = outs(1, 0, 0, 1)})),
                        {{.ao = {1, 10.0, -8.0}, .dout = outs(1, 0, 0, 1)},
                         {.ao = {1, 10.5, -8.5}, .dout = outs(0, 1, 0, 0)},
                         {.ao = {1, 10.5, -8.5}, .dout = outs(0, 1, 0, 0)}})},
        // Single-step mode: the first completed step ends the sequence.
        KindCase{"DstepEndsAfterOneStep", STEPCTL, record(3, {1, 1, 1}),
                 {{.set = {{kDstep, 1}, {fb(1), 1}, {fb(2), 1}}},
                  {.set = kStartEdge, .dout = outs(1, 0, 0, 1)},
                  {.dout = outs(1, 0, 0, 1)},
                  {.ao = {0, 0, 0}, .dout = outs(0, 0, 1)},
                  {.ao = {0, 0, 0}, .dout = outs(0, 0, 1)}}},
        // Step 2 disabled: not commanded after step 1, passed in the next execution.
        KindCase{"BitDisSkipsStep2", STEPCTL, record(3, {}, {}, 0, 2),
                 {{.set = {{fb(1), 1}, {fb(2), 1}, {fb(3), 1}}},
                  {.set = kStartEdge, .ao = {2, 0, 0}, .dout = outs(1, 0, 0)},
                  {.ao = {3, 0, 0}, .dout = outs(1, 0, 0, 3)},
                  {.ao = {0, 0, 0}, .dout = outs(0, 0, 1)}}},
        // A jump in the last step ends the sequence, whether it runs or has failed.
        KindCase{"JstepInTheLastStep", STEPCTL, record(2, {5, 5}, {0, 1}, 2),
                 {{},
                  {.set = kStartEdge, .ao = {2, 0.5, 4.5}, .dout = outs(1, 0, 0, 2)},
                  {.set = {{kJstep, 1}}, .ao = {0, 0, 0}, .dout = outs(0, 0, 1)},
                  {.set = {{kJstep, 0}, {kStart, 0}}},
                  {.set = kStartEdge, .dout = outs(1, 0, 0, 2)},
                  {.dout = outs(1, 0, 0, 2)},
                  {.dout = outs(0, 1, 0)},
                  // Ended, and Fail stays as it was.
                  {.set = {{kJstep, 1}}, .ao = {0, 0, 0}, .dout = outs(0, 1, 1)}}},
        // A jump from step 1 while failed resumes the sequence at step 2 (Run is left as it is).
        KindCase{"JstepAfterAFailure", STEPCTL, record(3, {5, 5, 5}, {1}),
                 {{},
                  {.set = kStartEdge},
                  {},
                  {.dout = outs(0, 1, 0)},
                  {.set = {{kJstep, 1}}, .ao = {2, 0.5, 4.5}, .dout = outs(0, 0, 0, 2)}}},
        // Delay holds the sequence: no advance and no time-out while it is 1.
        KindCase{"DelayHoldsTheStep", STEPCTL, record(2, {0}, {1}),
                 {{.set = {{kDelay, 1}, {fb(1), 1}}},
                  {.set = kStartEdge, .ao = {1, 0.5, -0.5}, .dout = outs(1, 0, 0, 1)},
                  {.ao = {1, 1.0, -1.0}, .dout = outs(1, 0, 0, 1)},
                  {.set = {{kDelay, 0}}, .ao = {2, 0, 0}, .dout = outs(1, 0, 0, 2)}}},
        // Tmode 3 after a reset starts at step 3.
        KindCase{"TmodeStartAfterReset", STEPCTL, record(8, {}, {}, 3),
                 {{.set = {{kRst, 1}}},
                  {.set = {{kRst, 0}}},
                  {.set = kStartEdge, .ao = {3, 0.5, -0.5}, .dout = outs(1, 0, 0, 3)}}},
        // The same Start after a Stop resumes the aborted step instead of jumping.
        KindCase{"StartAfterStopResumes", STEPCTL, record(8, {10, 10}),
                 {{},
                  {.set = kStartEdge, .ao = {1, 0.5, 9.5}, .dout = outs(1, 0, 0, 1)},
                  {.set = {{kStop, 1}, {kStart, 0}}, .ao = {1, 0.5, 9.5}, .dout = outs(0, 1, 0)},
                  {.set = {{kStop, 0}, {kTmode, 3}}, .ao = {1, 0.5, 9.5}, .dout = outs(0, 1, 0)},
                  {.set = kStartEdge, .ao = {1, 0.5, 9.5}, .dout = outs(1, 0, 0, 1)}}},
        // Beyond the editor's limits: maxSteps 12 counts as 8, a start step below 1 as step 1.
        KindCase{"StepsStayWithin1To8", STEPCTL, record(12, {}, {}, 0.5),
                 concat({{.set = {{fb(1), 1}, {fb(2), 1}, {fb(3), 1}, {fb(4), 1}, {fb(5), 1}, {fb(6), 1},
                                  {fb(7), 1}, {fb(8), 1}}},
                         {.set = kStartEdge, .ao = {2, 0, 0}, .dout = outs(1, 0, 0, 2)}},
                        concat(repeat(6, {.dout = {1, 0, 0}}), {{.ao = {0, 0, 0}, .dout = outs(0, 0, 1)}})),
                 ""}),
    caseName);

TEST(Stepctl, RangeOfStepAndHoldForceHaveNoEffect)
{
    fixture::RunFileBuilder b;
    b.add({STEPCTL, kBlockId, {}, record(3, {5})});
    fixture::TestStation s(b.bytes());
    runSteps(s, STEPCTL, kBlockId,
             {{}, {.set = kStartEdge, .ao = {1}, .dout = outs(1, 0, 0, 1), .command = 0x3FFF0000},
              {.ao = {1}, .dout = outs(1, 0, 0, 1)}});
    // blockFlags: Start (bit 0), Run (bit 14), Step1 (bit 17).
    EXPECT_EQ(s.runtime(STEPCTL, kBlockId).bytes().get<std::int32_t>(0), (1 << 0) | (1 << 14) | (1 << 17));
}

} // namespace
