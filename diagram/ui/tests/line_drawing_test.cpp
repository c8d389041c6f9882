// Drawing lines between pins with the mouse on the real view: a press anywhere in a pin's window
// starts the line at the pin, its free end follows the cursor from there, and a release on the
// other pin's arrow or edge attaches it at both ends, in every orientation of the blocks and at
// every zoom; the same for a line drawn from an input towards an output; a click in a pin's window
// leaves no line behind, whatever key is held; just beyond an input's window the block takes the
// press; a branch off a line, and the line tool's arrow keys.
#include "diagram/model/qv_line.h"
#include "diagram/ui/zoom_combo_box.h"
#include "view_fixture.h"

#include <QLineEdit>
#include <QTest>

#include <sstream>
#include <string>
#include <vector>

using namespace dcs;
using namespace dcs::diagram;
using namespace dcs::dovotest;

namespace {

constexpr int kStepCommand = 32796; // step source, 40 x 30: one analog output
constexpr int kMultCommand = 32806; // multiplier, 50 x 45: two analog inputs, one analog output

// A pin as the mouse finds it: the point of the block edge it sits on, the direction into the
// block (its window reaches 1 to 7 units inside the edge, and 3 units to each side), and where a
// line attaches to it.
struct Pin {
    CPoint edge;
    CPoint inward;
    CPoint attach;
    // The point `depth` units inside the edge and `side` units to its side.
    CPoint At(int depth, int side) const
    {
        const CPoint across{inward.y, inward.x};
        return {edge.x + depth * inward.x + side * across.x, edge.y + depth * inward.y + side * across.y};
    }
};

// The step source at (60, -25)-(100, -55) and the multiplier at (250, -15)-(300, -60), by
// orientation: the step's output and the multiplier's first input.
struct Layout {
    int orientation;
    Pin stepOutput;
    Pin multInput;
};
// Orientation 0: output spacing 30 / 2 = 15, input spacing 45 / 3 = 15, the input attaching 5
// left of the edge. 1: the same spacings mirrored, the input attaching at its arrow's tip 4
// inside. 2 and 3: the output at 60 + 40 / 2 = 80, the input at 250 + trunc(50 / 3) = 266,
// attaching 4 inside the edge.
const Layout kLayouts[] = {
    {0, {{100, -40}, {-1, 0}, {100, -40}}, {{250, -30}, {1, 0}, {245, -30}}},
    {1, {{60, -40}, {1, 0}, {60, -40}}, {{300, -30}, {-1, 0}, {296, -30}}},
    {2, {{80, -55}, {0, 1}, {80, -55}}, {{266, -15}, {0, -1}, {266, -19}}},
    {3, {{80, -25}, {0, -1}, {80, -25}}, {{266, -60}, {0, 1}, {266, -56}}},
};

// Releases on an input's arrow (from the edge to its tip 4 units inside, 3 units wide at the
// edge) and on an output's open arrow head (its tip on the edge, its back 4 units inside).
const CPoint kOnInputArrow[] = {{0, 0}, {2, 0}, {4, 0}, {0, -3}, {0, 3}};
const CPoint kOnOutputArrow[] = {{0, 0}, {2, 0}, {4, 0}, {4, -3}, {4, 3}};

std::string Text(CPoint p)
{
    std::ostringstream s;
    s << "(" << p.x << ", " << p.y << ")";
    return s.str();
}

struct LineDrawingFixture : ViewFixture {
    CQvObj* step = nullptr;
    CQvObj* mult = nullptr;
    int zoom = 1; // whole-numbered, so that a page unit is `zoom` device pixels

    void SetUp() override
    {
        ViewFixture::SetUp();
        step = place(kStepCommand, QPoint(101, 57));
        mult = place(kMultCommand, QPoint(301, 61));
        ASSERT_EQ(step->m_rect, (CRect{60, -25, 100, -55}));
        ASSERT_EQ(mult->m_rect, (CRect{250, -15, 300, -60}));
        ASSERT_EQ(step->m_outputCount, 1);
        ASSERT_EQ(mult->m_inputCount, 2);
    }
    void SetZoom(int percent)
    {
        CZoomComboBox* box = frame().ZoomBox();
        box->setFocus();
        box->lineEdit()->setText(QString::number(percent));
        QTest::keyClick(box, Qt::Key_Return);
        ASSERT_DOUBLE_EQ(view().m_zoom, percent / 100.0);
        zoom = percent / 100;
    }
    void Orient(int orientation)
    {
        step->m_orientation = orientation;
        mult->m_orientation = orientation;
    }
    QPoint Device(CPoint logical) const { return {logical.x * zoom, -logical.y * zoom}; }
    CPoint LastPoint(const CQvLine& l) const { return l.Point(l.m_pointCount - 1); }
    // Draws one line from `press` to `release`; describes what went wrong, empty when the line
    // runs from `from`'s attachment point to `to`'s, attached at both ends (the step's output and
    // the multiplier's first input), leaving its pins as it found them.
    std::string DrawAndCheck(CPoint press, CPoint release, const Pin& from, const Pin& to, bool towardsInput)
    {
        drag(Device(press), Device(release));
        std::string fault;
        const auto drawn = lines();
        if (drawn.size() != 1) {
            fault = std::to_string(drawn.size()) + " lines";
        } else {
            const CQvLine& l = *drawn[0];
            const bool atOutput = l.m_fromBlock == step->rectCount && l.m_fromPin == 1;
            const bool atInput =
                l.m_toBlock == mult->rectCount && l.m_toPin == 1 && mult->m_inputLines[0] == l.m_lineNumber;
            if (l.m_startsAtOutput != (towardsInput ? 1 : 0))
                fault = "drawn the other way";
            else if (!(towardsInput ? atOutput : atInput) || l.Point(0) != from.attach)
                fault = "its start left the pin, at " + Text(l.Point(0));
            else if (!(towardsInput ? atInput : atOutput))
                fault = "free, its end at " + Text(LastPoint(l));
            else if (LastPoint(l) != to.attach)
                fault = "attached, its end at " + Text(LastPoint(l));
            for (int i = 1; fault.empty() && i < l.m_pointCount; ++i)
                if (l.Point(i - 1).x != l.Point(i).x && l.Point(i - 1).y != l.Point(i).y)
                    fault = "slanted segment " + std::to_string(i);
        }
        // The line goes again by the Delete key, which frees the input.
        QTest::keyClick(&view(), Qt::Key_Delete);
        if (fault.empty() && (!lines().empty() || mult->m_inputLines[0] != 0))
            fault = "not deleted";
        return fault.empty() ? fault : "press " + Text(press) + ", release " + Text(release) + ": " + fault;
    }
    // Whatever lines a failed row left go again (selected, by the Delete key), and the input is free.
    void ClearLines()
    {
        while (!lines().empty()) {
            view().Select(lines()[0], false);
            QTest::keyClick(&view(), Qt::Key_Delete);
        }
        mult->m_inputLines[0] = 0;
    }
    // Every press in the pin window of `from` times every release on the arrow of `to`.
    std::vector<std::string> DrawFromEveryPress(const Pin& from, const Pin& to, const CPoint (&releases)[5],
                                                bool towardsInput)
    {
        std::vector<std::string> faults;
        for (int depth = 1; depth <= 7; ++depth)
            for (int side = -3; side <= 3; ++side)
                for (const CPoint r : releases) {
                    const std::string f = DrawAndCheck(from.At(depth, side), to.At(r.x, r.y), from, to, towardsInput);
                    if (!f.empty())
                        faults.push_back(f);
                }
        return faults;
    }
};

std::string Listed(const std::vector<std::string>& faults)
{
    std::string s = std::to_string(faults.size()) + " drops failed";
    for (std::size_t i = 0; i < faults.size() && i < 12; ++i)
        s += "\n  " + faults[i];
    return s;
}

void DrawInEveryOrientation(LineDrawingFixture& f)
{
    for (const Layout& layout : kLayouts) {
        f.Orient(layout.orientation);
        const auto out = f.DrawFromEveryPress(layout.stepOutput, layout.multInput, kOnInputArrow, true);
        EXPECT_TRUE(out.empty()) << "orientation " << layout.orientation << ", output to input: " << Listed(out);
        const auto in = f.DrawFromEveryPress(layout.multInput, layout.stepOutput, kOnOutputArrow, false);
        EXPECT_TRUE(in.empty()) << "orientation " << layout.orientation << ", input to output: " << Listed(in);
    }
}

TEST_F(LineDrawingFixture, APressAnywhereInThePinWindowAttachesOnTheOtherPin)
{
    DrawInEveryOrientation(*this);
}

TEST_F(LineDrawingFixture, APressAnywhereInThePinWindowAttachesOnTheOtherPinAtZoom200)
{
    SetZoom(200);
    DrawInEveryOrientation(*this);
}

// A click in a pin's window starts a line that its release takes away again, whatever key is held
// with it: no line stays behind and the pin stays free, so that a drag from the same point then
// draws a line attached at both ends.
TEST_F(LineDrawingFixture, AClickInThePinWindowLeavesNoLineBehind)
{
    const struct {
        const char* name;
        Qt::KeyboardModifiers keys;
    } held[] = {{"no key", Qt::NoModifier}, {"Shift", Qt::ShiftModifier}, {"Ctrl", Qt::ControlModifier}};
    for (const Layout& layout : kLayouts) {
        Orient(layout.orientation);
        for (const bool fromOutput : {true, false}) {
            const Pin& from = fromOutput ? layout.stepOutput : layout.multInput;
            const Pin& to = fromOutput ? layout.multInput : layout.stepOutput;
            std::vector<std::string> faults;
            for (const auto& h : held)
                for (int depth = 1; depth <= 7; ++depth)
                    for (int side = -3; side <= 3; ++side) {
                        const CPoint press = from.At(depth, side);
                        QTest::mouseClick(&view(), Qt::LeftButton, h.keys, Device(press));
                        std::string fault;
                        if (!lines().empty() || mult->m_inputLines[0] != 0) {
                            fault = std::to_string(lines().size()) + " lines left, the input holding line " +
                                    std::to_string(mult->m_inputLines[0]);
                            ClearLines();
                        }
                        const std::string drawn = DrawAndCheck(press, to.At(0, 0), from, to, fromOutput);
                        if (!fault.empty() || !drawn.empty())
                            faults.push_back(std::string(h.name) + ", click " + Text(press) + ": " + fault +
                                             (drawn.empty() ? "" : "; then " + drawn));
                    }
            EXPECT_TRUE(faults.empty()) << "orientation " << layout.orientation << ", from the "
                                        << (fromOutput ? "output" : "input") << ": " << Listed(faults);
        }
    }
}

// Just beyond an input's window the press takes the block: no line starts and a drag moves the
// block. Beyond the window's depth (8 inside the edge) and its sides (4 to either side), and on
// the edge itself where the edge is the block's (its left and bottom edges, orientations 0 and 3);
// a press on its right or top edge meets nothing and moves nothing.
TEST_F(LineDrawingFixture, JustBeyondAnInputWindowThePressTakesTheBlock)
{
    for (const Layout& layout : kLayouts) {
        Orient(layout.orientation);
        const Pin& input = layout.multInput;
        const bool edgeIsTheBlocks = layout.orientation == 0 || layout.orientation == 3;
        std::vector<std::pair<CPoint, bool>> presses; // the point, whether the block moves
        for (int side = -4; side <= 4; ++side) {
            presses.emplace_back(input.At(8, side), true);
            if (side > -4 && side < 4)
                presses.emplace_back(input.At(0, side), edgeIsTheBlocks);
        }
        for (int depth = 1; depth <= 7; ++depth) {
            presses.emplace_back(input.At(depth, -4), true);
            presses.emplace_back(input.At(depth, 4), true);
        }
        std::vector<std::string> faults;
        for (const auto& [at, moves] : presses) {
            const CRect before = mult->m_rect;
            const QPoint press = Device(at);
            drag(press, press + QPoint(20, 20));
            const CRect moved{before.left + 20, before.top - 20, before.right + 20, before.bottom - 20};
            std::string fault;
            if (!lines().empty())
                fault = "a line";
            else if (mult->m_rect != (moves ? moved : before))
                fault = moves ? "the block stayed" : "the block moved";
            else if (moves && view().m_selection != std::vector<CQvObj*>{mult})
                fault = "the block not selected";
            if (!fault.empty())
                faults.push_back("press " + Text(at) + ": " + fault);
            mult->m_rect = before;
            view().Select(nullptr, false);
            ClearLines();
        }
        EXPECT_TRUE(faults.empty()) << "orientation " << layout.orientation << ": " << Listed(faults);
    }
}

// A line left free at (180, -40) is taken up again by a press within 3 units of its end and goes on
// from that end: released on the multiplier's first input it attaches. The presses lie on the
// line's hit band, which ends slanted: from (176, -44) to (184, -36), so up to 3 units before the
// end a press at most as far left as it is below.
TEST_F(LineDrawingFixture, ALineTakenUpAtItsFreeEndAttachesOnThePin)
{
    const Layout& layout = kLayouts[0];
    std::vector<std::string> faults;
    for (int dx = -3; dx <= 0; ++dx)
        for (int dy = dx; dy <= 3; ++dy)
            for (const CPoint r : kOnInputArrow) {
                drag(QPoint(97, 40), QPoint(180, 40));
                ASSERT_EQ(lines().size(), 1u);
                ASSERT_EQ(Text(LastPoint(*lines()[0])), "(180, -40)");
                const std::string f = DrawAndCheck({180 + dx, -40 + dy}, layout.multInput.At(r.x, r.y),
                                                   layout.stepOutput, layout.multInput, true);
                if (!f.empty())
                    faults.push_back(f);
            }
    EXPECT_TRUE(faults.empty()) << Listed(faults);
}

// The end follows the cursor from the pin in steps of 5: a press 7 left of the pin and 3 below
// it, then the cursor at (240, -30) puts the end at (100 + 140, -40 + 10); two steps of the right
// arrow key take it onto the input's edge (250, -30), where it attaches.
TEST_F(LineDrawingFixture, ArrowKeysCarryTheEndOnFromWhereTheCursorLeftIt)
{
    QTest::mousePress(&view(), Qt::LeftButton, Qt::NoModifier, QPoint(93, 43));
    QTest::mouseMove(&view(), QPoint(170, 43));
    QTest::mouseMove(&view(), QPoint(240, 30));
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(Text(LastPoint(*lines()[0])), "(240, -30)");
    QTest::keyClick(&view(), Qt::Key_Right);
    QTest::keyClick(&view(), Qt::Key_Right);
    EXPECT_EQ(Text(LastPoint(*lines()[0])), "(250, -30)");
    QTest::mouseRelease(&view(), Qt::LeftButton, Qt::NoModifier, QPoint(240, 30));
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines()[0]->m_toBlock, mult->rectCount);
    EXPECT_EQ(Text(LastPoint(*lines()[0])), "(245, -30)");
}

// A line from the step to the multiplier's second input (250, -45) runs (100, -40), (245, -40),
// (245, -45). A right press near its first segment puts the branch point on the segment at x
// rounded towards zero, 170 for presses at 170 to 174; the branch's end then follows the cursor
// from there: released at (252, -30) it ends at (170 + 80, -40 + 10) and attaches to the first
// input at (245, -30); released in free space at (203, -98) it ends at (170 + 30, -40 - 55).
TEST_F(LineDrawingFixture, ABranchEndFollowsTheCursorFromTheBranchPoint)
{
    drag(QPoint(97, 40), QPoint(252, 45));
    ASSERT_EQ(lines().size(), 1u);
    CQvLine* trunk = lines()[0];
    ASSERT_EQ(trunk->m_toPin, 2);
    ASSERT_EQ(trunk->m_pointCount, 3);
    ASSERT_EQ(trunk->Point(1), (CPoint{245, -40}));
    std::vector<std::string> faults;
    for (int x = 170; x <= 174; ++x)
        for (int y = -43; y <= -37; ++y) {
            for (const CPoint release : {CPoint{252, -30}, CPoint{203, -98}}) {
                const bool toInput = release.y == -30;
                QTest::mousePress(&view(), Qt::RightButton, Qt::NoModifier, QPoint(x, -y));
                QTest::mouseMove(&view(), QPoint(release.x, -release.y));
                const auto drawn = lines();
                std::string fault;
                if (drawn.size() != 2) {
                    fault = "no branch";
                } else if (const CPoint end = LastPoint(*drawn[1]); end != (toInput ? CPoint{250, -30} : CPoint{200, -95})) {
                    fault = "end at " + Text(end) + " while dragged";
                }
                QTest::mouseRelease(&view(), Qt::RightButton, Qt::NoModifier, QPoint(release.x, -release.y));
                if (view().ContextMenu())
                    view().ContextMenu()->close(); // opened over the block or free space
                if (fault.empty() && toInput && (lines()[1]->m_toBlock != mult->rectCount || lines()[1]->m_toPin != 1))
                    fault = "free";
                if (!fault.empty())
                    faults.push_back("press " + Text({x, y}) + ", release " + Text(release) + ": " + fault);
                // The branch goes again: selected, it is deleted with the Delete key.
                if (lines().size() == 2) {
                    view().Select(lines()[1]);
                    QTest::keyClick(&view(), Qt::Key_Delete);
                }
                ASSERT_EQ(lines().size(), 1u);
                ASSERT_EQ(mult->m_inputLines[0], 0);
            }
        }
    EXPECT_TRUE(faults.empty()) << Listed(faults);
}

// The right button starts only branches: on a pin it starts no line, with a block's tool chosen it
// places no block but gives the selection tool back, and over a block it selects the block and
// drags nothing.
TEST_F(LineDrawingFixture, ARightClickOnAPinOrWithABlockToolAddsNothing)
{
    const auto rightClick = [this](QPoint at) {
        QTest::mouseClick(&view(), Qt::RightButton, Qt::NoModifier, at);
        if (view().ContextMenu())
            view().ContextMenu()->close();
    };
    rightClick(QPoint(97, 40)); // the step's output
    EXPECT_TRUE(lines().empty());
    rightClick(QPoint(253, 30)); // the multiplier's first input
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(mult->m_inputLines[0], 0);
    view().OnCommand(kStepCommand);
    rightClick(QPoint(501, 301));
    EXPECT_EQ(doc().Objects().size(), 2u) << "no block placed";
    EXPECT_EQ(g_currentShape, 0);

    // After a block was moved with the left button, a right drag over the other block selects it
    // and moves nothing.
    drag(QPoint(80, 50), QPoint(80, 100));
    ASSERT_EQ(step->m_rect, (CRect{60, -75, 100, -105}));
    QTest::mousePress(&view(), Qt::RightButton, Qt::NoModifier, QPoint(280, 40));
    QTest::mouseMove(&view(), QPoint(320, 90));
    QTest::mouseMove(&view(), QPoint(380, 140));
    QTest::mouseRelease(&view(), Qt::RightButton, Qt::NoModifier, QPoint(380, 140));
    if (view().ContextMenu())
        view().ContextMenu()->close();
    EXPECT_EQ(mult->m_rect, (CRect{250, -15, 300, -60}));
    EXPECT_EQ(view().m_selection, std::vector<CQvObj*>{mult});
}

} // namespace
