// Where pins are drawn and where lines attach, by orientation.
#include "diagram/blocks/logic/logic_and.h"
#include "diagram/model/pin_geometry.h"
#include "diagram/model/qv_rect.h"

#include <gtest/gtest.h>

using namespace dcs;
using namespace dcs::diagram;

namespace {
// A block with the given inputs and outputs on rect L=100, T=0.
CQvRect block(int width, int height, int inputs, int outputs, int orientation)
{
    CQvRect b(CRect{100, 0, 100 + width, -height});
    b.SetPins(0, inputs, 0, outputs);
    b.m_orientation = orientation;
    return b;
}
} // namespace

TEST(DiagramPinGeometry, DrawPositions)
{
    struct Case {
        int w, h, inputs, outputs, orientation;
        bool output;
        int pin;
        CPoint at;
    } cases[] = {
        // 60 high, 2 inputs: spacing 20.
        {50, 60, 2, 1, 0, false, 1, {100, -20}},
        {50, 60, 2, 1, 0, false, 2, {100, -40}},
        // 4 inputs: trunc(60 / 5) = 12, reduced to 10.
        {50, 60, 4, 1, 0, false, 1, {100, -10}},
        {50, 60, 4, 1, 0, false, 4, {100, -40}},
        {50, 60, 2, 1, 0, true, 1, {150, -30}},
        // Orientation 1: inputs right, outputs left.
        {50, 50, 3, 1, 1, false, 1, {150, -10}},
        {50, 50, 3, 1, 1, false, 3, {150, -30}},
        {50, 50, 3, 1, 1, true, 1, {100, -25}},
        // Orientation 2: inputs on top, outputs on the bottom at L + trunc(i * w / (n + 1)).
        {50, 40, 2, 1, 2, false, 1, {116, 0}},
        {50, 40, 2, 1, 2, false, 2, {133, 0}},
        {50, 40, 2, 1, 2, true, 1, {125, -40}},
        // Orientation 3: inputs on the bottom, outputs on top.
        {50, 40, 2, 1, 3, false, 2, {133, -40}},
        {50, 40, 2, 1, 3, true, 1, {125, 0}},
    };
    for (const Case& c : cases) {
        CQvRect b = block(c.w, c.h, c.inputs, c.outputs, c.orientation);
        CPoint p = c.output ? OutputDrawPoint(b, c.pin) : InputDrawPoint(b, c.pin);
        EXPECT_EQ(p, c.at) << "orientation " << c.orientation << (c.output ? " output " : " input ") << c.pin;
    }
}

TEST(DiagramPinGeometry, AttachPositions)
{
    struct Case {
        int w, h, inputs, outputs, orientation;
        CPoint click;
        int result;
        CPoint snapped;
    } cases[] = {
        // Orientation 0: a click 2 units right of the left edge beside input 1 attaches 5 left of it.
        {50, 60, 2, 1, 0, {102, -21}, 1, {95, -20}},
        {50, 60, 2, 1, 0, {102, -43}, 2, {95, -40}},
        {50, 60, 2, 1, 0, {102, -24}, 0, {102, -24}},  // 4 units away
        {50, 60, 2, 1, 0, {100, -20}, 0, {100, -20}},  // on the edge: outside the window
        {50, 60, 2, 1, 0, {145, -31}, 22, {150, -30}}, // output 1
        // Orientation 1: 3 inputs on 50 units, drawn at 10/20/30 but attached at 12/24/36.
        {50, 50, 3, 1, 1, {148, -12}, 1, {146, -12}},
        {50, 50, 3, 1, 1, {148, -24}, 2, {146, -24}},
        {50, 50, 3, 1, 1, {148, -36}, 3, {146, -36}},
        {50, 50, 3, 1, 1, {103, -25}, 22, {100, -25}},
        // Orientation 2: inputs at (L + i*v, T-4), outputs at (L + i*v, B).
        {50, 40, 2, 1, 2, {118, -3}, 1, {116, -4}},
        {50, 40, 2, 1, 2, {126, -37}, 22, {125, -40}},
        // Orientation 3: inputs at (L + i*v, B+4), outputs at (L + i*v, T).
        {50, 40, 2, 1, 3, {131, -38}, 2, {132, -36}},
        {50, 40, 2, 1, 3, {124, -2}, 22, {125, 0}},
    };
    for (const Case& c : cases) {
        CQvRect b = block(c.w, c.h, c.inputs, c.outputs, c.orientation);
        CPoint p = c.click;
        EXPECT_EQ(b.FindPinNear(p), c.result) << "orientation " << c.orientation << " click " << c.click.x << ","
                                               << c.click.y;
        EXPECT_EQ(p, c.snapped);
    }
}

TEST(DiagramPinGeometry, OccupiedInputIsNotOffered)
{
    CQvRect b = block(50, 60, 2, 1, 0);
    b.m_inputLines[0] = 4;
    CPoint p{102, -21};
    EXPECT_EQ(b.FindPinNear(p), 0);
    EXPECT_EQ(p, (CPoint{102, -21}));
}

TEST(DiagramPinGeometry, InputsBeyondTwentyStayDistinctFromOutputs)
{
    CQvRect b = block(70, 230, 22, 9, 0);
    // Input 22 and output 1 share the encoded number 22; the typed result keeps them apart.
    CPoint in = InputAttachPoint(b, 22);
    CPoint click{b.m_rect.left + 2, in.y};
    PinHit hit = b.FindPin(click);
    EXPECT_EQ(hit.kind, PinHit::Input);
    EXPECT_EQ(hit.index, 22);
}
