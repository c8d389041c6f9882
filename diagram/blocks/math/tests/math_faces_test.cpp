// The faces of the math and nonlinear blocks as the drawing context records them: the calls after
// the common block drawing, on a block whose top-left corner is (0, 30), so that a symbol point
// (x, depth) lands at (x, 30 - depth).
#include "diagram/blocks/math/math_asin.h"
#include "diagram/blocks/math/math_sin.h"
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

// Builds the recorded form of a polyline from points given as x and depth below the top edge: {{6,
// 20}, {7, 18}} becomes "polyline 6,10 7,12".
std::string polyline(std::initializer_list<std::pair<int, int>> points)
{
    std::string s = "polyline";
    for (auto [x, depth] : points)
        s += " " + std::to_string(x) + "," + std::to_string(30 - depth);
    return s;
}

// Builds the recorded form of a text call in the same coordinates: "x" at 11, depth 5, height 20
// becomes "text x @11,25 h20 c0".
std::string text(const std::string& s, int x, int depth, int height)
{
    return "text " + s + " @" + std::to_string(x) + "," + std::to_string(30 - depth) + " h" + std::to_string(height) +
           " c0";
}

// The calls that the block's face adds to the common block drawing.
std::vector<std::string> faceCalls(CQvRect& block)
{
    RecordingContext all, common;
    block.Draw(all, nullptr);
    // The qualified name bypasses virtual dispatch, so this records the base class drawing alone,
    // on the same block and therefore with the same label and pins.
    block.CQvRect::Draw(common, nullptr);
    std::vector<std::string> calls = all.texts();
    EXPECT_GE(calls.size(), common.calls.size());
    // This relies on the common drawing coming first: dropping as many calls from the front as it
    // made leaves the block's own. With 12 common calls out of 14, the last two remain.
    calls.erase(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(common.calls.size()));
    return calls;
}

std::vector<std::string> faceOf(const char* className)
{
    // The rectangle's top is 30, the value that polyline and text subtract from. Blocks made here
    // keep their default fields, so a test that needs another selector or a label builds its block
    // directly.
    auto b = makeBlock(className, CRect{0, 30, 40, 0});
    return faceCalls(*b);
}

// The characteristic graph of the static nonlinear blocks around its curve pieces.
std::vector<std::string> characteristic(std::vector<std::string> curve)
{
    // The order is part of the expectation, since the vectors are compared element by element:
    // both axes, then the curve, then the two arrow heads.
    std::vector<std::string> calls = {polyline({{7, 15}, {34, 15}}), polyline({{20, 6}, {20, 25}})};
    calls.insert(calls.end(), curve.begin(), curve.end());
    calls.push_back(polyline({{20, 6}, {18, 8}, {22, 8}, {20, 6}}));
    calls.push_back(polyline({{34, 15}, {32, 13}, {32, 17}, {34, 15}}));
    return calls;
}

} // namespace

TEST(MathFaces, ArithmeticSignsAndPinNames)
{
    // Four inputs need labels down to depth 37, which the helper turns into y -7, below the bottom
    // edge at 0.
    EXPECT_EQ(faceOf("CMathAdd"),
              (std::vector<std::string>{polyline({{20, 25}, {31, 25}}), polyline({{25, 20}, {25, 31}}),
                                        text("AI1", 5, 7, 8), text("AI2", 5, 17, 8), text("AI3", 5, 27, 8),
                                        text("AI4", 5, 37, 8), text("AO", 35, 22, 8)}));
    const std::vector<std::string> twoInputs = {text("AI1", 5, 13, 8), text("AI2", 5, 28, 8), text("AO", 35, 17, 8)};
    // Takes the sign's strokes by value and appends the shared labels, so the sign has to be drawn
    // before the pin names.
    auto with = [&](std::vector<std::string> sign) {
        sign.insert(sign.end(), twoInputs.begin(), twoInputs.end());
        return sign;
    };
    EXPECT_EQ(faceOf("CMathSub"), with({polyline({{20, 23}, {30, 23}})}));
    EXPECT_EQ(faceOf("CMathMult"), with({polyline({{21, 18}, {30, 27}}), polyline({{21, 26}, {30, 17}})}));
    EXPECT_EQ(faceOf("CMathDiv"), with({polyline({{20, 22}, {30, 22}}), polyline({{24, 18}, {26, 20}}),
                                        polyline({{23, 25}, {26, 27}})}));
}

TEST(MathFaces, FunctionSymbols)
{
    EXPECT_EQ(faceOf("CMathAbs"), (std::vector<std::string>{text("x", 11, 5, 20), polyline({{6, 10}, {6, 22}}),
                                                           polyline({{22, 10}, {22, 22}})}));
    EXPECT_EQ(faceOf("CMathSqrt"),
              (std::vector<std::string>{polyline({{6, 20}, {7, 18}, {9, 22}, {13, 10}, {25, 10}})}));
    // CMathExp and CMathPower use the same two letters and positions with the roles exchanged, so
    // a mix-up of base and exponent shows here.
    EXPECT_EQ(faceOf("CMathExp"), (std::vector<std::string>{text("a", 6, 5, 20), text("x", 18, 4, 15)}));
    EXPECT_EQ(faceOf("CMathPower"), (std::vector<std::string>{text("x", 6, 5, 20), text("a", 18, 4, 15)}));
    EXPECT_EQ(faceOf("CMathNl"), (std::vector<std::string>{text("ln", 9, 5, 18)}));
    EXPECT_EQ(faceOf("CMathMaths"), (std::vector<std::string>{text("f(x)", 6, 8, 15)}));

    // Each row ties one selector to its name in both blocks, which also checks that the two name
    // lists keep the same order.
    struct Trig {
        int selector;
        const char* sin;
        const char* asin;
    } trig[] = {{0, "sin", "asin"}, {1, "cos", "acos"}, {2, "tan", "atan"}};
    for (const Trig& t : trig) {
        CMathSin s(CRect{0, 30, 40, 0});
        CMathAsin a(CRect{0, 30, 40, 0});
        s.m_function = a.m_function = t.selector;
        // The expected list has one entry, so a block without a label must add no caption call.
        EXPECT_EQ(faceCalls(s), (std::vector<std::string>{text(t.sin, 10, 10, 10)}));
        // The longer inverse names start at x 6 instead of 10.
        EXPECT_EQ(faceCalls(a), (std::vector<std::string>{text(t.asin, 6, 10, 10)}));
    }
    // A selector outside 0 to 2 draws no symbol; the caption is in the symbol's font.
    CMathSin s(CRect{0, 30, 40, 0});
    // The first value past the end of the three names, so it exercises the upper bound in
    // DrawFunctionName.
    s.m_function = 3;
    s.m_label = "AB";
    // With no symbol drawn, the caption is the only call left after the common ones. Its height of
    // 10 comes from CaptionHeight in CMathTrigBlock, and y -14 puts it below the block's bottom
    // edge.
    EXPECT_EQ(faceCalls(s), (std::vector<std::string>{"text AB @13,-14 h10 c0"}));
}

TEST(MathFaces, CharacteristicsOfTheNonlinearBlocks)
{
    EXPECT_EQ(faceOf("CNonLinearityDead"),
              characteristic({polyline({{17, 15}, {8, 24}}), polyline({{23, 15}, {32, 6}})}));
    EXPECT_EQ(faceOf("CNonLinearitySwitch"),
              characteristic({polyline({{14, 15}, {14, 22}, {6, 22}}), polyline({{26, 15}, {26, 8}, {34, 8}})}));
    EXPECT_EQ(faceOf("CNonLinearityGearbl"),
              characteristic({polyline({{6, 20}, {20, 20}, {26, 9}}), polyline({{34, 10}, {20, 10}, {14, 21}})}));
    EXPECT_EQ(faceOf("CNonLinearityHyloop"),
              characteristic({polyline({{6, 20}, {24, 20}, {24, 10}}), polyline({{34, 10}, {16, 10}, {16, 20}})}));
    EXPECT_EQ(faceOf("CNonLinearityMagamp"),
              characteristic({polyline({{6, 22}, {17, 22}, {17, 15}}), polyline({{14, 15}, {14, 22}}),
                              polyline({{23, 15}, {23, 8}, {34, 8}}), polyline({{26, 8}, {26, 15}})}));
    // This block is compared without characteristic() because it draws its own axes from the
    // corner {7, 23}, with the arrow heads before the curve and not after it.
    EXPECT_EQ(faceOf("CNonLinearityLine"),
              (std::vector<std::string>{polyline({{7, 23}, {34, 23}}), polyline({{7, 6}, {7, 23}}),
                                        polyline({{7, 6}, {5, 8}, {9, 8}, {7, 6}}),
                                        polyline({{34, 23}, {32, 21}, {32, 25}, {34, 23}}),
                                        polyline({{7, 20}, {12, 15}, {17, 15}, {22, 10}, {27, 10}, {32, 18}})}));
}

TEST(MathFaces, LimitersAndAlarms)
{
    // The right-hand arrow head and bar are common to both limiters, so they are written once.
    const std::vector<std::string> right = {polyline({{41, 20}, {31, 15}}), polyline({{41, 20}, {31, 25}}),
                                            polyline({{36, 15}, {36, 26}})};
    // Assembles a limiter's face in drawing order: its own left sign, the shared right sign, then
    // four labels, of which only the middle input's name differs.
    auto limiter = [&](std::vector<std::string> left, const char* second) {
        left.insert(left.end(), right.begin(), right.end());
        for (const auto& t : {text("AI", 5, 5, 10), text(second, 5, 15, 10), text("DL", 5, 25, 10), text("AO", 44, 15, 10)})
            left.push_back(t);
        return left;
    };
    EXPECT_EQ(faceOf("CNonLinearityRange"),
              limiter({polyline({{19, 20}, {29, 15}}), polyline({{19, 20}, {29, 25}}), polyline({{24, 15}, {24, 26}})},
                      "UL"));
    EXPECT_EQ(faceOf("CNonLinearityRatio"), limiter({polyline({{19, 15}, {24, 25}, {29, 14}})}, "AL"));
    // The alarm blocks draw a single text each, so any extra stroke or pin label would fail the
    // comparison.
    EXPECT_EQ(faceOf("CNonLinearityRangeAlm"), (std::vector<std::string>{text("AA", 13, 8, 15)}));
    EXPECT_EQ(faceOf("CNonLinearityRatioAlm"), (std::vector<std::string>{text("VA", 13, 8, 15)}));
}
