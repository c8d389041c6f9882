/*
 * Checks the blocks that choose between inputs or route one input to one of two outputs. The
 * scripted cases give a block kind, its constants and a list of scans; a step can patch constants
 * before its scan and names the outputs expected after it, and patches and block state carry on to
 * the next step. MED, MAX and MIN use a separate test that wires real source blocks, because their
 * result depends on which inputs are connected.
 */
#include "controller/scan/tests/block_script.h"

#include <optional>

using namespace script;
using namespace dcs::controller;

namespace {

using enum dcs::runfile::TypeCode;

// One fixture serves the scripted kinds; the suites below differ in their prefix and their case
// list.
class Selection : public ::testing::TestWithParam<KindCase> {};
TEST_P(Selection, Scans) { runCase(GetParam()); }

// INSEL: AI1, AI2, DI1 (1 selects AI1), rateToAI2, rateToAI1.
const Sets kSelectAi1 = ints(208, {1});
// The select is an integer at byte 208, behind the two doubles AI1 at 192 and AI2 at 200.
const Sets kSelectAi2 = ints(208, {0});

// A scan moves the output by half the rate: rateToAI2 = 4 gives 10, 8, 6, 4, 2, 0, and rateToAI1 =
// 8 gives 0, 4, 8, 12, 16, 20. Once the ramp has arrived, the output follows the selected input
// directly, so the jumps to 3 and -5 take one scan. In the pending case the output and AI2 are
// both 5 at the switch; when AI2 becomes 9, rate 2 gives 6 and then 7.
INSTANTIATE_TEST_SUITE_P(
    Insel, Selection,
    ::testing::Values(
        KindCase{"RampDownToAi2", INSEL, {10, 0, 1, 4, 0},
                 concat({{.ao = {10}}, {.set = kSelectAi2, .ao = {8}}},
                        concat(analogOutputs({6, 4, 2, 0, 0}), {{.set = reals(200, {3}), .ao = {3}}}))},
        KindCase{"RampUpToAi1", INSEL, {20, 0, 0, 0, 8},
                 concat({{.ao = {0}}, {.set = kSelectAi1, .ao = {4}}},
                        concat(analogOutputs({8, 12, 16, 20}), {{.set = reals(192, {-5}), .ao = {-5}}}))},
        KindCase{"RateZeroSwitchesInOneScan", INSEL, {10, 0, 1, 0, 0}, {{.ao = {10}}, {.set = kSelectAi2, .ao = {0}}}},
        // A select that is 0 from the start is no switch, whatever previousSelect says.
        KindCase{"FirstExecutionFollows", INSEL, {10, 0, 1, 4, 4}, analogOutputs({10, 10})},
        KindCase{"OtherSelectFreezes", INSEL, {10, 0, 1, 4, 4},
                 {{.ao = {10}}, {.set = ints(208, {2}), .ao = {10}}, {.set = reals(192, {30}), .ao = {10}}}},
        // A switch that finds the output at the input stays pending until they differ.
        KindCase{"PendingSwitchRampsTheNextDifference", INSEL, {5, 5, 1, 2, 2},
                 {{.ao = {5}}, {.set = kSelectAi2, .ao = {5}}, {.set = reals(200, {9}), .ao = {6}}, {.ao = {7}}}}),
    caseName);

// OPSEL: AI1, DI1 (1 routes to AO1, 0 to AO2), switchStep.
INSTANTIATE_TEST_SUITE_P(
    Opsel, Selection,
    ::testing::Values(
        KindCase{"StepsTowardTheInput", OPSEL, {5, 1, 1},
                 {{.ao = {1, 0}}, {.ao = {2, 0}}, {.ao = {3, 0}}, {.ao = {4, 0}}, {.ao = {5, 0}}, {.ao = {5, 0}},
                  {.set = ints(200, {0}), .ao = {5, 1}}, {.ao = {5, 2}}}},
        KindCase{"StepDown", OPSEL, {-2.5, 1, 1}, {{.ao = {-1, 0}}, {.ao = {-2, 0}}, {.ao = {-2.5, 0}}}},
        KindCase{"NoStepFollows", OPSEL, {5, 1, 0},
                 {{.ao = {5, 0}}, {.set = ints(200, {0}), .ao = {5, 5}}, {.set = reals(192, {7}), .ao = {5, 7}}}},
        KindCase{"OtherSelectFreezes", OPSEL, {5, 1, 1},
                 {{.ao = {1, 0}}, {.set = ints(200, {3}), .ao = {1, 0}}, {.ao = {1, 0}}}},
        KindCase{"SecondOutputOverflow", OPSEL, {2000000, 0, 0},
                 {{.ao = {0, 1000000}, .status = overflowHighBit(1)},
                  {.set = reals(192, {1}), .ao = {0, 1}, .status = 0}},
                 "Overflow!!!!!!!\n"},
        // Each output has its own hold and force bits; the unselected output keeps its held
        // copy, so a value forced on it stays after the release.
        KindCase{"ForceTheUnselectedOutput", OPSEL, {5, 1, 0},
                 {{.ao = {5, 8}, .status = outputForceBit(1), .command = outputForceBit(1), .forcedAo = {0, 8}},
                  {.ao = {5, 8}, .command = 0},
                  {.ao = {9, 8}, .command = outputForceBit(0), .forcedAo = {9, 0}}}}),
    caseName);

// DISEL: DI1, DI2, DI3 (select).
INSTANTIATE_TEST_SUITE_P(Disel, Selection,
                         ::testing::Values(KindCase{"Selects", DISEL, {7, 9, 0},
                                                    {{.dout = {9}},
                                                     {.set = ints(200, {1}), .dout = {7}},
                                                     {.set = ints(192, {3, 4, 2}), .dout = {7}},
                                                     {.set = ints(200, {0}), .dout = {4}}}}),
                         caseName);

// DOSEL: DI1, DI2 (select).
INSTANTIATE_TEST_SUITE_P(
    Dosel, Selection,
    ::testing::Values(KindCase{"Routes", DOSEL, {5, 0},
                               {{.dout = {0, 5}},
                                {.set = ints(192, {6, 1}), .dout = {6, 5}},
                                {.set = ints(192, {7, 3}), .dout = {6, 5}}}},
                      KindCase{"SecondOutputOverflow", DOSEL, {2000000, 0},
                               {{.dout = {0, 1}, .status = overflowHighBit(1)},
                                {.set = ints(192, {2}), .dout = {0, 2}, .status = 0}},
                               "Overflow!!!!\n"}),
    caseName);

// The output is 1 when at least two inputs are exactly 1. A 2 does not count as set: {1, 2, 1}
// gives 1 through the two ones, but {1, 2, 0} gives 0.
INSTANTIATE_TEST_SUITE_P(Dg2of3, Selection,
                         ::testing::Values(KindCase{"ExactlyOneCounts", DG2OF3, {1, 2, 1},
                                                    {{.dout = {1}},
                                                     {.set = ints(192, {1, 2, 0}), .dout = {0}},
                                                     {.set = ints(192, {1, 1, 1}), .dout = {1}},
                                                     {.set = ints(192, {0, 0, 1}), .dout = {0}}}}),
                         caseName);

// MED, MAX and MIN with inputs wired to sources (disabled STEP blocks showing their start value)
// or left unconnected; the constants of the selector (all 50) are never used.
struct PickCase {
    const char* name;
    TypeCode code;
    // The position is the input number, and an empty entry leaves that input unconnected. MED
    // cases list three entries, MAX and MIN cases four.
    std::vector<std::optional<double>> inputs;
    double expected;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PickCase; otherwise failures print the raw bytes of the struct.
void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

class Pick : public ::testing::TestWithParam<PickCase> {};

// Builds one source block per connected input, then the selector behind them, and checks both the
// result and the input values the selector shows.
TEST_P(Pick, Output)
{
    const PickCase& c = GetParam();
    fixture::RunFileBuilder b;
    std::vector<std::pair<std::int32_t, std::int32_t>> sources;
    for (std::size_t i = 0; i < c.inputs.size(); ++i) {
        if (c.inputs[i]) {
            const auto id = static_cast<std::int32_t>(100 + i);
            // With enable 0 the STEP keeps showing its fourth constant, which makes it a steady
            // source of the wanted value.
            b.add({TypeCode::STEP, id, {}, {0, 0, 0, *c.inputs[i]}});
            sources.emplace_back(id, 1);
        } else {
            // The 0, 0 pair holds the place of an open input. Without it, later sources would move
            // up, and LastOnly would feed the first input instead of the fourth.
            sources.emplace_back(0, 0);
        }
    }
    // The selector is added after its sources so that they have run before it in the same scan.
    // With nothing connected, a selector that fell back to its constants would give 50 instead of
    // the expected 0.
    b.add({c.code, kBlockId, sources, {50, 50, 50, 50}});
    fixture::TestStation s(b.bytes());
    s.scans(2);
    // Exact comparison is fine here because the selector passes on a value without calculating
    // with it.
    EXPECT_EQ(s.ao(c.code, kBlockId), c.expected);
    for (std::size_t i = 0; i < c.inputs.size(); ++i) {
        // MED shows an unconnected input as 0; MAX and MIN leave its slot alone (0 after loading).
        EXPECT_EQ(s.value(c.code, kBlockId).analogInput(static_cast<int>(i)), c.inputs[i].value_or(0.0)) << i;
    }
}

// Empty, which is different from an input wired to a source that shows 0.
const std::optional<double> kOpen;

// Open inputs take part as 0: {5, -3, open} sorts to -3, 0, 5 and gives 0, and {9, open, open}
// gives 0 as well. The three orders of 1, 2, 3 show that the position of the middle value does not
// matter.
INSTANTIATE_TEST_SUITE_P(
    Med, Pick,
    ::testing::Values(PickCase{"UnconnectedCountsAsZero", MED, {5, -3, kOpen}, 0},
                      PickCase{"Ascending", MED, {1, 2, 3}, 2},
                      PickCase{"Shuffled", MED, {3, 1, 2}, 2},
                      PickCase{"Descending", MED, {3, 2, 1}, 2},
                      PickCase{"OneConnected", MED, {9, kOpen, kOpen}, 0},
                      PickCase{"NoneConnected", MED, {kOpen, kOpen, kOpen}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Negative values reveal an open input that is wrongly counted: as 0 it would beat -2 and -9. With
// no input connected the result is 0.
INSTANTIATE_TEST_SUITE_P(
    Max, Pick,
    ::testing::Values(PickCase{"ConnectedOnly", MAX, {-2, kOpen, -7, kOpen}, -2},
                      PickCase{"NoneConnected", MAX, {kOpen, kOpen, kOpen, kOpen}, 0},
                      PickCase{"AllFour", MAX, {1, 4, 3, 2}, 4},
                      PickCase{"LastOnly", MAX, {kOpen, kOpen, kOpen, -9}, -9}),
    [](const auto& info) { return std::string(info.param.name); });

// Here a positive value does the same job: an open input counted as 0 would win over 5.
INSTANTIATE_TEST_SUITE_P(
    Min, Pick,
    ::testing::Values(PickCase{"ConnectedOnly", MIN, {-2, kOpen, -7, kOpen}, -7},
                      PickCase{"NoneConnected", MIN, {kOpen, kOpen, kOpen, kOpen}, 0},
                      PickCase{"AllFour", MIN, {4, 1, 3, 2}, 1},
                      PickCase{"OnePositive", MIN, {5, kOpen, kOpen, kOpen}, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// A source that is no block of the analog search lists leaves the input unconnected.
TEST(Selection, MaxInputFromAnUnlistedKindIsUnconnected)
{
    fixture::RunFileBuilder b;
    b.add({TypeCode::NOT, 5, {}, {0}}); // NOT: digital only
    // The negative value makes the difference visible. If the NOT took part, even as 0, the
    // maximum would be 0 instead of -4.
    b.add({TypeCode::STEP, 6, {}, {0, 0, 0, -4}});
    b.add({MAX, kBlockId, {{5, 1}, {6, 1}}, {50, 50, 50, 50}});
    fixture::TestStation s(b.bytes());
    s.scans(1);
    EXPECT_EQ(s.ao(MAX, kBlockId), -4.0);
}

} // namespace
