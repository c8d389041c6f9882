// The faces of the analog processing blocks as the drawing context records them, after the common
// block drawing. The recording context measures six units per byte of text and the font height as
// the text height; the expected places are worked out by hand from those measures.
#include "diagram/blocks/analog/choice_hi.h"
#include "diagram/blocks/analog/choice_insel.h"
#include "diagram/blocks/analog/choice_low.h"
#include "diagram/blocks/analog/choice_max.h"
#include "diagram/blocks/analog/choice_med.h"
#include "diagram/blocks/analog/choice_min.h"
#include "diagram/blocks/analog/const.h"
#include "diagram/blocks/analog/control_pid.h"
#include "diagram/blocks/analog/control_pid_ex.h"
#include "diagram/blocks/analog/ctf1.h"
#include "diagram/blocks/analog/ctf2.h"
#include "platform/draw/recording_context.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace dcs;
using namespace dcs::diagram;

namespace {

using Calls = std::vector<std::string>;

// The calls that the block's face adds to the common block drawing.
Calls faceCalls(CQvRect& block, RecordingContext* keep = nullptr)
{
    RecordingContext all, common;
    block.Draw(all, nullptr);
    block.CQvRect::Draw(common, nullptr);
    Calls calls = all.texts();
    EXPECT_GE(calls.size(), common.calls.size());
    calls.erase(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(common.calls.size()));
    if (keep)
        *keep = all;
    return calls;
}

std::string clip(int l, int t, int r, int b)
{
    return "clip " + std::to_string(l) + "," + std::to_string(t) + " " + std::to_string(r) + "," + std::to_string(b);
}

std::string text(const std::string& s, int x, int y, int height)
{
    return "text " + s + " @" + std::to_string(x) + "," + std::to_string(y) + " h" + std::to_string(height) + " c0";
}

struct Ctf1Case {
    const char* name;
    CRect rect;
    double gain;
    const char* denominator;
    const char* numerator;
    Calls face;
};

TEST(AnalogFaces, TransferFunctionOneLaysOutItsFraction)
{
    // 50 x 40 at the origin: R = (4, 36)-(44, 6). 100 x 60: R = (4, 56)-(94, 6).
    const CRect small{0, 40, 50, 0}, wide{0, 60, 100, 0};
    const std::string r1 = clip(4, 36, 44, 6), r2 = clip(4, 56, 94, 6);
    const Ctf1Case cases[] = {
        // A new block: 1 over s+1, centred; the fraction is too high for the box, the bar under the
        // numerator.
        {"new block", small, 1.0, "1., 1., ", "1., ",
         {"line 16,20 34,20", r1, text("1", 22, 35, 15), r1, text("s+1", 16, 18, 15)}},
        // "s  -1" over "s  +2s+1" with the gain in front and small raised 2s after the first s.
        {"gain 2, too wide", small, 2.0, "1, 2, 1", "1, 0, -1",
         {"line 11,20 44,20", r1, text("2", 6, 29, 15), r1, text("s  -1", 22, 35, 15), r1, text("s  +2s+1", 13, 18, 15),
          r1, text("2", 28, 35, 10), r1, text("2", 19, 19, 10)}},
        {"gain 2, room enough", wide, 2.0, "1, 2, 1", "1, 0, -1",
         {"line 29,31 77,31", r2, text("2", 22, 39, 15), r2, text("s  -1", 38, 46, 15), r2, text("s  +2s+1", 29, 29, 15),
          r2, text("2", 44, 46, 10), r2, text("2", 35, 29, 10)}},
        {"gain 1 is not shown", wide, 1.0, "1, 2, 1", "1, 0, -1",
         {"line 26,31 74,31", r2, text("s  -1", 35, 46, 15), r2, text("s  +2s+1", 26, 29, 15), r2, text("2", 41, 46, 10),
          r2, text("2", 32, 29, 10)}},
        // One numerator number: the product with the gain, no gain in front.
        {"single numerator", small, 2.0, "1, 1", "3",
         {"line 16,20 34,20", r1, text("6", 22, 35, 15), r1, text("s+1", 16, 18, 15)}},
    };
    for (const Ctf1Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCtf1 block(c.rect);
        block.m_gain = c.gain;
        block.m_denominatorText = c.denominator;
        block.m_numeratorText = c.numerator;
        EXPECT_EQ(faceCalls(block), c.face);
    }
}

TEST(AnalogFaces, TransferFunctionTwoShowsTheOrderOnlyWhenNotOne)
{
    CCtf2 block(CRect{0, 40, 50, 0});
    const std::string r = clip(4, 36, 44, 6);
    EXPECT_EQ(faceCalls(block), (Calls{"line 6,20 42,20", r, text("K", 22, 35, 15), r, text("(TS+1)", 7, 19, 15)}));
    // Order 3: the bar with the n is wider than the box and starts at x0 + 1.
    block.m_order = 3;
    EXPECT_EQ(faceCalls(block), (Calls{"line 5,20 44,20", r, text("K", 22, 35, 15), r, text("(TS+1)", 4, 19, 15), r,
                                       text("n", 40, 19, 10)}));
}

TEST(AnalogFaces, ConstantShowsItsValueCentredAndClipped)
{
    struct Case {
        double k;
        std::string shown;
        int x;
    };
    // Inner rectangle (4, 36)-(44, 6); a value wider than it starts 2 in.
    for (const Case& c : {Case{1.0, "1.00", 12}, Case{-2.0, "-2.00", 9}, Case{123456.78, "123456.78", 6}}) {
        SCOPED_TRACE(c.shown);
        CConst block(CRect{0, 40, 50, 0});
        block.m_k = c.k;
        EXPECT_EQ(faceCalls(block), (Calls{clip(4, 36, 44, 6), text(c.shown, c.x, 29, 15)}));
    }
    CConst labelled(CRect{0, 40, 50, 0});
    labelled.m_label = "abc";
    EXPECT_EQ(faceCalls(labelled).back(), text("abc", 15, -14, 15))
        << "the label under the face and its page-block label, unclipped";
}

// Faces of titles and pin names only, on a block whose top-left corner is (0, 120): a text at
// (dx, dy) below the corner stands at (dx, 120 - dy).
struct Label {
    const char* text;
    int dx, dy, height;
};

Calls labels(std::initializer_list<Label> list)
{
    Calls calls;
    for (const Label& l : list)
        calls.push_back(text(l.text, l.dx, 120 - l.dy, l.height));
    return calls;
}

template <class T>
std::unique_ptr<CQvRect> block()
{
    return std::make_unique<T>(CRect{0, 120, 60, 0});
}

TEST(AnalogFaces, TitlesAndPinNamesStandAtTheirPlaces)
{
    struct Case {
        const char* name;
        std::unique_ptr<CQvRect> block;
        Calls face;
    };
    const auto fourInputs = [](Label title) {
        return labels({title, {"AI1", 5, 7, 8}, {"AI2", 5, 17, 8}, {"AI3", 5, 27, 8}, {"AI4", 5, 37, 8}, {"AO", 44, 22, 8}});
    };
    Case cases[] = {
        {"high", block<CChoiceHi>(),
         labels({{">", 20, 14, 20}, {"AI1", 5, 11, 8}, {"AI2", 5, 26, 8}, {"AO", 35, 11, 8}, {"DO", 35, 26, 8}})},
        {"low", block<CChoiceLow>(),
         labels({{"<", 20, 14, 20}, {"AI1", 5, 11, 8}, {"AI2", 5, 26, 8}, {"AO", 35, 11, 8}, {"DO", 35, 26, 8}})},
        {"max", block<CChoiceMax>(), fourInputs({"MAX", 21, 20, 12})},
        {"min", block<CChoiceMin>(), fourInputs({"MIN", 22, 20, 12})},
        {"med", block<CChoiceMed>(),
         labels({{"MED", 21, 15, 12}, {"AI1", 5, 7, 8}, {"AI2", 5, 17, 8}, {"AI3", 5, 27, 8}, {"AO", 44, 17, 8}})},
        {"pid", block<CControlPid>(),
         labels({{"PID", 23, 43, 15}, {"PV", 5, 6, 10}, {"SP", 5, 16, 10}, {"FF", 5, 26, 10}, {"TR", 5, 36, 10},
                 {"KKP", 5, 46, 10}, {"KTI", 5, 56, 10}, {"KTD", 5, 66, 10}, {"PIDDB", 5, 76, 10}, {"STR", 5, 86, 10},
                 {"AO", 42, 25, 10}, {"DO", 42, 56, 10}})},
        {"optimised pid", block<CControlPidEx>(),
         labels({{"PID", 23, 53, 15}, {"-EX", 23, 63, 15}, {"PV", 5, 6, 10}, {"SP", 5, 16, 10}, {"FF", 5, 26, 10},
                 {"TR", 5, 36, 10}, {"KKP", 5, 46, 10}, {"KTI", 5, 56, 10}, {"KTD", 5, 66, 10}, {"KKD", 5, 76, 10},
                 {"PIDDB", 5, 86, 10}, {"STR", 5, 96, 10}, {"IL", 5, 106, 10}, {"DL", 5, 116, 10}, {"AO", 42, 35, 10},
                 {"DO", 42, 76, 10}})},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(faceCalls(*c.block), c.face);
        // The label under the face: centred between left + 4 and right - 6, its top one page-block
        // label (15 units) under bottom + 1.
        c.block->m_label = "ab";
        EXPECT_EQ(faceCalls(*c.block).back(), text("ab", 23, -14, 15));
    }
}

TEST(AnalogFaces, SelectionSwitchDrawsItsDottedPathWithADottedPen)
{
    CChoiceInsel block(CRect{0, 45, 60, 0});
    RecordingContext dc;
    EXPECT_EQ(faceCalls(block, &dc),
              (Calls{"line 20,35 26,35", "line 20,25 26,25", "ellipse 26,37 30,33", "ellipse 26,27 30,23",
                     "polyline 27,34 36,25 41,25", "polyline 20,15 32,15 32,29", text("AI1", 5, 39, 8),
                     text("AI2", 5, 29, 8), text("DI", 5, 19, 8), text("AO", 45, 29, 8)}));
    for (const auto& call : dc.calls) {
        if (call.text == "polyline 20,15 32,15 32,29") {
            EXPECT_EQ(call.pen.style, PS_DOT);
        }
        if (call.text == "polyline 27,34 36,25 41,25") {
            EXPECT_EQ(call.pen.style, block.m_pen.style) << "the switch arm in the block's pen";
        }
    }
}

} // namespace
