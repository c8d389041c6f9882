// Forcing and holding: the frames against hand-built bytes, what the dialogs offer and which output
// they name, and when the four commands are enabled.
#include "diagram/blocks/analog/choice_hi.h"
#include "diagram/blocks/control/control_step.h"
#include "diagram/blocks/io/io_input.h"
#include "diagram/online/command_frames.h"
#include "diagram/online/output_forcing.h"
#include "diagram/online/tests/online_fixture.h"

#include <gtest/gtest.h>

namespace dcs::diagram::test {
namespace {

// Little-endian bytes of a frame, written out by hand.
Bytes le(std::initializer_list<std::uint8_t> b) { return Bytes(b); }

TEST(ForcingFrames, ByteLayouts)
{
    CDovoDoc doc;
    DiagramBuilder b(doc);
    auto& hi = b.Place<CChoiceHi>(1, 100, -100); // AO, DO
    ASSERT_EQ(hi.rectCount, 1);
    // Force the analog output to 12.5: 35 bytes ending in the double 12.5.
    EXPECT_EQ(ForceFrame(7, hi, ClassifyOutput(hi, 1), 12.5),
              le({35, 0, 0, 0, 'M', 'S', 'C', 7, 0, 0, 0, 52, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0,
                  0, 0, 0, 0, 0, 0, 0x29, 0x40}));
    // Force the digital output to 1 (the whole-number part of 1.9): 31 bytes ending in the int32 1.
    EXPECT_EQ(ForceFrame(7, hi, ClassifyOutput(hi, 2), 1.9),
              le({31, 0, 0, 0, 'M', 'S', 'C', 7, 0, 0, 0, 52, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,
                  1, 0, 0, 0}));
    EXPECT_EQ(HoldFrame(7, hi, ClassifyOutput(hi, 2)),
              le({27, 0, 0, 0, 'M', 'S', 'H', 7, 0, 0, 0, 52, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(ReleaseFrame(7, hi, ClassifyOutput(hi, 1)),
              le({27, 0, 0, 0, 'M', 'S', 'U', 7, 0, 0, 0, 52, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(StartMonitoringFrame(7, 3), le({15, 0, 0, 0, 'S', 'T', 'R', 7, 0, 0, 0, 3, 0, 0, 0}));
    EXPECT_EQ(StopMonitoringFrame(7, 300), le({15, 0, 0, 0, 'S', 'T', 'P', 7, 0, 0, 0, 0x2C, 1, 0, 0}));
}

TEST(ForcingDialogs, EntriesAndTheOutputTheyName)
{
    const auto plain = ChooseOutputEntries(8, 4);
    EXPECT_EQ(plain, (std::vector<std::string>{"1", "2", "3", "4"}));
    const auto step = ChooseOutputEntries(61, 3);
    ASSERT_EQ(step.size(), 14u) << "whatever the output count";
    EXPECT_EQ(step[6], "7:Step1");
    EXPECT_EQ(OutputNumberOfEntry(step[6]), 7);
    EXPECT_EQ(OutputNumberOfEntry(step[13]), 14);
    EXPECT_EQ(ChooseOutputEntries(93, 9)[8], "9:OpFL");
    EXPECT_EQ(ChooseOutputEntries(106, 9)[3], "4:M");
    EXPECT_EQ(ChooseOutputEntries(94, 9)[8], "9:LOCK");
    EXPECT_EQ(ForceDigitalEntries(), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(ReleaseOutputEntries({2, 5}), (std::vector<std::string>{"2", "5"}));

    // Two analog and two digital outputs: output 3 is digital output 1.
    CQvObj block;
    block.SetPins(0, 0, 2, 2);
    EXPECT_EQ(ClassifyOutput(block, 2), (OutputRef{false, 2}));
    EXPECT_EQ(ClassifyOutput(block, 3), (OutputRef{true, 1}));
    // A step sequencer's "7:Step1" by its three analog outputs: digital output 4.
    CDovoDoc doc;
    DiagramBuilder b(doc);
    auto& step7 = b.Place<CControlStep>(1, 200, -100);
    EXPECT_EQ(ClassifyOutput(step7, 7), (OutputRef{true, 4}));
}

TEST(ForcingCommands, Enabling)
{
    CDovoDoc doc;
    DiagramBuilder b(doc);
    auto& hi = b.Place<CChoiceHi>(1, 100, -100);
    auto& other = b.Place<CChoiceHi>(1, 200, -100);
    auto& pageInput = b.Place<CIoInput>(1, 300, -100);
    CQvObj line;
    line.m_lineNumber = 1;
    const std::vector<CQvObj*> one = {&hi, &line};
    EXPECT_TRUE(CanForceOrHold(one, true));
    EXPECT_FALSE(CanForceOrHold(one, false)) << "only while debugging";
    EXPECT_FALSE(CanForceOrHold({&hi, &other}, true)) << "two blocks";
    EXPECT_FALSE(CanForceOrHold({&pageInput}, true)) << "a page input connector";
    EXPECT_FALSE(CanForceOrHold({}, true));
    EXPECT_FALSE(CanRelease(one, true, kOutputForced));
    hi.m_outputStates[1] = kOutputForced;
    EXPECT_TRUE(CanRelease(one, true, kOutputForced));
    EXPECT_FALSE(CanRelease(one, true, kOutputHeld));
    EXPECT_EQ(OutputsInState(hi, kOutputForced), std::vector<int>{2});
    EXPECT_EQ(CommandBlock(one), &hi);
}

} // namespace
} // namespace dcs::diagram::test
