// The faces of the source and time blocks as the drawing context records them: the calls after the
// common block drawing, on a block whose top-left corner is (0, 30), so that a symbol point
// (x, depth) lands at (x, 30 - depth).
#include "diagram/blocks/sources/time_total.h"
#include "diagram/blocks/sources/timer.h"
#include "diagram/blocks/sources/timer_ex.h"
#include "diagram/testing/analog_test_util.h"
#include "platform/draw/recording_context.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace dcs;
using namespace dcs::diagram;
using namespace dcs::diagram::test;

namespace {

using Calls = std::vector<std::string>;

std::string polyline(std::initializer_list<std::pair<int, int>> points)
{
    std::string s = "polyline";
    for (auto [x, depth] : points)
        s += " " + std::to_string(x) + "," + std::to_string(30 - depth);
    return s;
}

std::string text(const std::string& s, int x, int depth, int height)
{
    return "text " + s + " @" + std::to_string(x) + "," + std::to_string(30 - depth) + " h" + std::to_string(height) +
           " c0";
}

Calls faceCalls(CQvRect& block)
{
    RecordingContext all, common;
    block.Draw(all, nullptr);
    block.CQvRect::Draw(common, nullptr);
    Calls calls = all.texts();
    calls.erase(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(common.calls.size()));
    return calls;
}

Calls faceOf(const char* className, int right = 40)
{
    auto b = makeBlock(className, CRect{0, 30, right, 0});
    return faceCalls(*b);
}

Calls join(Calls a, const Calls& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TEST(SourceFaces, WaveformPictures)
{
    const Calls axes = {polyline({{6, 6}, {6, 23}}), polyline({{6, 23}, {34, 23}})};
    EXPECT_EQ(faceOf("CSourceSqueware"),
              join(axes, {polyline({{6, 21}, {10, 21}, {10, 9}, {14, 9}, {14, 21}, {18, 21}, {18, 9}, {22, 9}, {22, 21},
                                    {26, 21}, {26, 9}, {30, 9}, {30, 21}, {34, 21}})}));
    EXPECT_EQ(faceOf("CSourceHackle"), join(axes, {polyline({{6, 21}, {18, 9}, {18, 21}, {30, 9}, {30, 21}})}));
    EXPECT_EQ(faceOf("CSourceRefract"), join(axes, {polyline({{6, 23}, {13, 16}, {23, 16}, {30, 9}})}));
    EXPECT_EQ(faceOf("CSourceRect"), join(axes, {polyline({{6, 21}, {11, 21}, {11, 16}, {16, 16}, {16, 21}, {21, 21},
                                                            {21, 11}, {26, 11}, {26, 21}, {31, 21}})}));
    EXPECT_EQ(faceOf("CSourceRandom"), (Calls{polyline({{6, 6}, {6, 24}}), polyline({{6, 15}, {35, 15}}),
                                              polyline({{6, 15}, {10, 11}, {12, 13}, {16, 9}, {28, 21}, {34, 15}})}));
    // Two half waves: the upper one in the box (6,6)-(18,24), the lower one in (18,6)-(30,24); the
    // context turns clockwise on the page, so each runs from the end on the other side.
    EXPECT_EQ(faceOf("CSourceSin"), (Calls{polyline({{6, 6}, {6, 24}}), polyline({{6, 15}, {34, 15}}),
                                           "arc 6,24 18,6 6,15 18,15", "arc 18,24 30,6 30,15 18,15"}));
    // The fixed pictures keep their size on a wider block.
    EXPECT_EQ(faceOf("CSourceHackle", 100), faceOf("CSourceHackle"));
}

TEST(SourceFaces, StepAndRampFollowTheBlocksSize)
{
    // 40 wide: x0 = 4, W = 30, y0 = 26, H = -20.
    EXPECT_EQ(faceOf("CSourceStep"), (Calls{"polyline 7,25 7,8 32,8", "polyline 10,8 10,22 28,22"}));
    EXPECT_EQ(faceOf("CSourceRamp"), (Calls{"polyline 7,25 7,8 32,8", "polyline 7,8 28,22"}));
    // 100 wide: W = 90.
    EXPECT_EQ(faceOf("CSourceStep", 100), (Calls{"polyline 13,25 13,8 89,8", "polyline 22,8 22,22 76,22"}));
    EXPECT_EQ(faceOf("CSourceRamp", 100), (Calls{"polyline 13,25 13,8 89,8", "polyline 13,8 76,22"}));
}

TEST(SourceFaces, CaptionsUnderTheBlock)
{
    // "AB" is 12 units wide in the recording context: between the insets at 4 + (34 - 12 - 4) / 2,
    // on the full width (the sine) at (40 - 12) / 2.
    for (auto [cls, x] : {std::pair{"CSourceStep", 13}, std::pair{"CSourceSin", 14}, std::pair{"CTimer", 13}}) {
        auto b = makeBlock(cls, CRect{0, 30, 40, 0});
        b->m_label = "AB";
        // Under the page-block label, which hangs from the bottom edge 15 units deep.
        EXPECT_EQ(faceCalls(*b).back(), "text AB @" + std::to_string(x) + ",-14 h15 c0") << cls;
    }
}

TEST(SourceFaces, TimerModesAndPins)
{
    struct Mode {
        int mode;
        const char* text;
        int x;
    } modes[] = {{0, "T", 26}, {1, "SP", 23}, {2, "LS", 23}, {3, "LRS", 19}, {4, "LSH", 19}};
    for (const Mode& m : modes) {
        CTimer t(CRect{0, 30, 40, 0});
        CTimerEx ex(CRect{0, 30, 40, 0});
        t.m_mode = ex.m_mode = m.mode;
        EXPECT_EQ(faceCalls(t), (Calls{text(m.text, m.x, 16, 15), text("SET", 5, 11, 8), text("RS", 5, 27, 8),
                                       text("AO", 45, 11, 8), text("DO", 45, 27, 8)}));
        EXPECT_EQ(faceCalls(ex), (Calls{text(m.text, m.x, 19, 15), text("-EX", 19, 29, 15), text("PV", 5, 11, 8),
                                        text("SET", 5, 27, 8), text("RS", 5, 42, 8), text("AO", 45, 18, 8),
                                        text("DO", 45, 36, 8)}));
    }
    // A mode from a damaged file draws no mode text.
    CTimer t(CRect{0, 30, 40, 0});
    t.m_mode = 5;
    EXPECT_EQ(faceCalls(t).front(), text("SET", 5, 11, 8));

    struct Total {
        int mode;
        const char* text;
        int x;
    } totals[] = {{0, "PS", 23}, {1, "SA", 23}, {2, "SB", 23}, {3, "SS", 23}, {4, "TPS", 20}};
    for (const Total& m : totals) {
        CTimeTotal b(CRect{0, 30, 40, 0});
        b.m_mode = m.mode;
        EXPECT_EQ(faceCalls(b), (Calls{text(m.text, m.x, 16, 15), text("AI", 5, 12, 8), text("SET", 5, 27, 8),
                                       text("IV", 45, 12, 8), text("LV", 45, 27, 8)}));
    }
}

TEST(SourceFaces, TitledTimeBlocks)
{
    const Calls pins = {text("DI", 5, 17, 8), text("DO", 35, 17, 8)};
    EXPECT_EQ(faceOf("CTimeDelayOn"), join({text("DELAYON", 6, 6, 10)}, pins));
    EXPECT_EQ(faceOf("CTimeDelayOff"), join({text("DELAYOFF", 4, 6, 10)}, pins));
    EXPECT_EQ(faceOf("CTimePcm"), join({text("PCM", 15, 16, 10)}, pins));
    EXPECT_EQ(faceOf("CTimePulse"), join({text("PULSE", 11, 16, 10)}, pins));
    EXPECT_EQ(faceOf("CTimeMath"), (Calls{text("T(x)", 12, 11, 10), text("TI1", 5, 8, 6), text("TI2", 5, 18, 6),
                                          text("TO", 29, 13, 6)}));
    EXPECT_EQ(faceOf("CTimeCond"), (Calls{text("TC", 15, 11, 10), text("TI", 5, 13, 6), text("TO", 29, 13, 6)}));
    EXPECT_EQ(faceOf("CTimeSysCur"),
              (Calls{text("SCT", 5, 28, 15), text("Year", 25, 7, 8), text("Month", 25, 17, 8), text("Day", 30, 27, 8),
                     text("Hour", 30, 37, 8), text("Minute", 20, 47, 8), text("Second", 20, 57, 8)}));
    EXPECT_EQ(faceOf("CTimeSysCurSec"), (Calls{text("SCT2", 15, 16, 10)}));
}
