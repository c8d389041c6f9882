// Object base and block base: handles, hit tests, resizing, copies, run records and the
// common block drawing.
#include "diagram/blocks/io/io_ai.h"
#include "diagram/blocks/logic/logic_and.h"
#include "diagram/blocks/sources/time_total.h"
#include "diagram/model/diagram_view.h"
#include "diagram/model/dovo_doc.h"
#include "diagram/model/qv_line.h"
#include "diagram/model/qv_rect.h"
#include "diagram/testing/test_bytes.h"
#include "platform/draw/recording_context.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace dcs;
using namespace dcs::diagram;

namespace {

// Only the online state is overridden; everything else keeps the interface's defaults.
class OnlineView : public IDiagramView {
public:
    bool IsOnline() const override { return true; }
};

// Twice the logical scale: a handle's 2-pixel square is 1 logical unit wide.
class ZoomedView : public IDiagramView {
public:
    // Device y grows downwards, hence the sign change. The inverse uses integer division, so an
    // odd device coordinate loses its half unit.
    CPoint LogicalToDevice(CPoint p) const override { return {p.x * 2, -p.y * 2}; }
    CPoint DeviceToLogical(CPoint p) const override { return {p.x / 2, -p.y / 2}; }
};

} // namespace

TEST(DiagramObjectBase, ConstructorDefaults)
{
    CQvRect r(CRect{0, 0, 40, -30});
    EXPECT_EQ(r.m_page, 1);
    EXPECT_EQ(r.m_period, 1);
    EXPECT_EQ(r.m_inputCount, 2);
    EXPECT_EQ(r.m_outputCount, 1);
    EXPECT_EQ(r.m_executionClass, 1);
    EXPECT_EQ(r.m_pen, (LogPen{PS_INSIDEFRAME, {1, 1}, 0}));
    EXPECT_EQ(r.m_brush, (LogBrush{BS_SOLID, Rgb(255, 255, 255), 0}));
    EXPECT_EQ(r.m_startsAtOutput, 1);
    // The input table has a fixed 20 slots, whatever m_inputCount says.
    EXPECT_EQ(r.m_inputLines.size(), 20u);

    CQvLine l(CRect{});
    EXPECT_EQ(l.m_hasBrush, 0);
    EXPECT_EQ(l.m_hasPen, 1);
    EXPECT_EQ(l.rectCount, 0);
}

TEST(DiagramObjectBase, HandlesAndHitTests)
{
    CLogicAnd b(CRect{100, 0, 150, -50});
    EXPECT_EQ(b.GetHandleCount(), 4);
    // Handles sit 4 units inside the corners and run clockwise from the top left.
    EXPECT_EQ(b.GetHandle(1), (CPoint{104, -4}));
    EXPECT_EQ(b.GetHandle(2), (CPoint{146, -4}));
    EXPECT_EQ(b.GetHandle(3), (CPoint{146, -46}));
    EXPECT_EQ(b.GetHandle(4), (CPoint{104, -46}));
    // A number outside 1 to 4 falls back to the first handle.
    EXPECT_EQ(b.GetHandle(9), b.GetHandle(1));
    EXPECT_EQ(b.GetHandleCursor(2), HandleCursor::SizeNESW);
    EXPECT_EQ(b.GetHandleCursor(3), HandleCursor::SizeNWSE);

    // Body: left <= x < right, bottom < y <= top.
    EXPECT_EQ(b.HitTest({100, 0}, nullptr, false), 1);
    EXPECT_EQ(b.HitTest({150, -25}, nullptr, false), 0);
    EXPECT_EQ(b.HitTest({120, -50}, nullptr, false), 0);
    // Handles: 2 device pixels around the handle point.
    EXPECT_EQ(b.HitTest({146, -46}, nullptr, true), 3);
    EXPECT_EQ(b.HitTest({144, -47}, nullptr, true), 3);
    EXPECT_EQ(b.HitTest({144, -48}, nullptr, true), 0); // bottom edge excluded
    EXPECT_EQ(b.HitTest({148, -46}, nullptr, true), 0); // right edge excluded
    EXPECT_EQ(b.HitTest({120, -25}, nullptr, true), 0); // the body is not tested when selected
    ZoomedView zoom;
    // Handle 1 maps to device (208,8). The point (102,-4) maps to x 204, which is 4 pixels away
    // and misses, although it is only 2 logical units off.
    EXPECT_EQ(b.HitTest({104, -4}, &zoom, true), 1);
    EXPECT_EQ(b.HitTest({102, -4}, &zoom, true), 0);

    // The rectangles share one unit, x 149 to 150. Starting at 150 they merely touch, which does
    // not count.
    EXPECT_EQ(b.Intersects(CRect{149, -49, 160, -60}), 1);
    EXPECT_EQ(b.Intersects(CRect{150, -49, 160, -60}), 0);
}

TEST(DiagramObjectBase, ResizingKeepsMoreThanTenUnits)
{
    CDovoDoc doc;
    auto b = std::make_shared<CLogicAnd>(CRect{100, 0, 150, -50});
    doc.AddObject(b);
    // Adding an object marks the document as changed, so the flag is cleared to see what the
    // resizing alone does.
    doc.m_changed = 0;
    b->MoveHandleTo(1, {140, 10}, nullptr); // 10 left of the right edge: refused
    EXPECT_EQ(b->m_rect, (CRect{100, 0, 150, -50}));
    EXPECT_EQ(doc.m_changed, 0);
    b->MoveHandleTo(1, {139, 10}, nullptr); // 11: accepted
    EXPECT_EQ(b->m_rect, (CRect{139, 10, 150, -50}));
    EXPECT_EQ(doc.m_changed, 1);
    b->MoveHandleTo(3, {160, -20}, nullptr);
    EXPECT_EQ(b->m_rect, (CRect{139, 10, 160, -20}));
    // The width would be fine at 21, but one side that is too short refuses the whole move.
    b->MoveHandleTo(3, {160, 0}, nullptr); // top - y = 10: refused
    EXPECT_EQ(b->m_rect, (CRect{139, 10, 160, -20}));
}

TEST(DiagramBlockBase, RunRecordCommonPart)
{
    CTimeTotal b(CRect{0, 0, 60, -45});
    b.rectCount = 33;
    b.m_page = 4;
    b.m_period = 2;
    b.m_inputSources[0] = 12;
    b.m_inputSourcePins[0] = 2;
    b.m_aiValues[0] = -1.25;
    b.m_diValues[0] = 0;
    CArchive ar;
    b.WriteRunCommon(ar);
    test::Fixture f;
    // After the leading kind number come the values set above: 33 for rectCount, 4 for m_page and
    // 2 for m_period.
    f.i({69, 33, 4, 2, 1, 1, 1, 2, 0});
    // Sources and source pins are written as full 20-slot tables, so each used entry is followed
    // by 19 empty four-byte slots.
    f.i({12}).zeros(19 * 4).i({2}).zeros(19 * 4);
    // The value arrays, unlike those tables, contribute just one analog and one digital entry for
    // this block.
    f.d(-1.25).i({0});
    EXPECT_EQ(ar.buffer(), f.b);
    // RunCommonSize must agree with what is really written; a field added to the writer has to be
    // counted there too.
    EXPECT_EQ(f.b.size(), b.RunCommonSize());

    CTimeTotal back(CRect{0, 0, 60, -45});
    CArchive in(f.b, nullptr);
    back.ReadRunCommon(in);
    EXPECT_EQ(back.rectCount, 33);
    EXPECT_EQ(back.m_inputSources[0], 12);
    EXPECT_EQ(back.m_aiValues[0], -1.25);

    // A record of another kind is refused, not read into this block.
    CLogicAnd other(CRect{0, 0, 50, -50});
    CArchive wrong(f.b, nullptr);
    EXPECT_THROW(other.ReadRunRecord(wrong), ArchiveError);

    // An object that is not a block leaves no trace in the run data.
    CQvRect plain(CRect{0, 0, 40, -30});
    CArchive none;
    plain.WriteRunRecord(none);
    EXPECT_TRUE(none.buffer().empty());
}

TEST(DiagramBlockBase, OwnStoredFieldsFollowTheCommonRecord)
{
    CIoAi ai(CRect{0, 0, 30, -30});
    ai.m_point = {17, "AI-17"};
    ai.m_subKind = 2;
    CArchive out;
    ai.Serialize(out);
    Bytes bytes = out.takeBuffer();
    test::Fixture tail;
    // The stored order is point number, sub-kind, then tag, so m_subKind sits between the two
    // parts of m_point.
    tail.i({17, 2}).s("AI-17");
    // This must stop the test on failure: with a shorter buffer the iterator arithmetic below
    // would start before its beginning.
    ASSERT_GT(bytes.size(), tail.b.size());
    EXPECT_TRUE(std::equal(tail.b.begin(), tail.b.end(), bytes.end() - tail.b.size()));

    CIoAi back;
    CArchive in(bytes, nullptr);
    // The same Serialize handles both directions, and the way the archive was constructed selects
    // reading or writing.
    back.Serialize(in);
    EXPECT_EQ(back.m_point.number, 17);
    EXPECT_EQ(back.m_point.tag, "AI-17");
    EXPECT_EQ(back.m_subKind, 2);
}

TEST(DiagramBlockBase, CloneBuildsAFreshBlockOfTheSameClass)
{
    CDovoDoc doc;
    CLogicAnd b(CRect{0, 0, 50, -50});
    // These two values are changed so that the copy can be seen to start from defaults: its input
    // is 1 again and its rectCount 0, while the rectangle carries over.
    b.m_diValues[0] = 0;
    b.rectCount = 8;
    auto copy = b.Clone(&doc);
    ASSERT_NE(dynamic_cast<CLogicAnd*>(copy.get()), nullptr);
    EXPECT_EQ(copy->m_rect, b.m_rect);
    EXPECT_EQ(copy->m_diValues[0], 1);
    EXPECT_EQ(copy->rectCount, 0);
    EXPECT_EQ(doc.Objects().size(), 1u);

    CQvRect plain(CRect{0, 0, 40, -30});
    // A plain object behaves differently from a block: its changed attribute is copied. A null
    // document is accepted, and the copy is then not added anywhere.
    plain.m_hasBrush = 0;
    auto plainCopy = plain.Clone(nullptr);
    EXPECT_EQ(plainCopy->GetRuntimeClass(), DCS_RUNTIME_CLASS(CQvRect));
    EXPECT_EQ(plainCopy->m_hasBrush, 0);
}

TEST(DiagramBlockBase, DrawsFramePinsAndLabels)
{
    CDovoDoc doc;
    auto b = std::make_shared<CLogicAnd>(CRect{100, 0, 150, -50});
    b->m_page = 2;
    b->m_blockNumber = 5;
    b->rectCount = 17;
    // Index 1 is the second input, so input 1 stays free and both ways of drawing an input appear
    // in one picture.
    b->m_inputLines[1] = 3;
    doc.AddObject(b);
    auto wire = std::make_shared<CQvLine>(CRect{});
    wire->m_lineNumber = 1;
    // The output counts as connected because a line in the document names this block's rectCount,
    // 17, and pin 1 as its source. The block itself stores nothing about it here.
    wire->m_fromBlock = 17;
    wire->m_fromPin = 1;
    doc.AddObject(wire);

    RecordingContext dc;
    b->Draw(dc, nullptr);
    EXPECT_TRUE(dc.has("rect 103,-3 147,-47"));           // frame 3 units inside
    EXPECT_TRUE(dc.has("line 150,-25 146,-25"));          // connected output: a stub
    EXPECT_TRUE(dc.has("line 104,-10 100,-13"));          // input 1 (spacing 10) arrow strokes
    EXPECT_FALSE(dc.has("polygon 104,-10 100,-7 100,-13")); // free input 1: not filled
    EXPECT_TRUE(dc.has("polygon 104,-20 100,-17 100,-23")); // connected input 2: filled
    EXPECT_TRUE(dc.has("line 100,-20 95,-20"));           // and its stub
    EXPECT_TRUE(dc.has("text 2-5 @118,-50 h15 c0"));      // label under the block
    EXPECT_TRUE(dc.has("text 17 @121,15 h15 c0"));        // sequence number above it

    // The line now names pin 2, so output 1 no longer finds a match and is drawn as free.
    wire->m_fromPin = 2;
    RecordingContext free;
    b->Draw(free, nullptr);
    EXPECT_TRUE(free.has("polyline 146,-28 150,-25 146,-22")); // free output: an arrowhead

    // With this orientation the page and block label takes the place above the block and the
    // sequence number is left out.
    b->m_orientation = 2;
    RecordingContext top;
    b->Draw(top, nullptr);
    EXPECT_TRUE(top.has("text 2-5 @118,15 h15 c0"));
    const auto texts = top.texts();
    // Matching by prefix catches the number at any position, which a full string with coordinates
    // would not.
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const std::string& c) { return c.rfind("text 17", 0) == 0; }),
              0);
}

TEST(DiagramBlockBase, OnlineDrawingShowsValuesAndForcedOutputs)
{
    CTimeTotal b(CRect{0, 0, 60, -45});
    b.m_aoValues = {1.5, -2.0};
    // The first output is not forced and the second is. The flag picks each value's text colour,
    // blue or red, and a forced output also fills the frame when online.
    b.m_outputStates = {0, 1};
    OnlineView view;
    RecordingContext dc;
    b.Draw(dc, &view);
    EXPECT_TRUE(dc.hasFilled("rect 3,-3 57,-42", Rgb(255, 0, 255)));
    // Values are padded to five characters, which explains the extra blank after 1.50, and
    // successive outputs are 15 units apart.
    EXPECT_TRUE(dc.has("text 1.50  @61,-4 h10 c" + std::to_string(Rgb(0, 0, 255))));
    EXPECT_TRUE(dc.has("text -2.00 @61,-19 h10 c" + std::to_string(Rgb(255, 0, 0))));

    RecordingContext offline;
    b.Draw(offline, nullptr);
    EXPECT_FALSE(offline.hasFilled("rect 3,-3 57,-42", Rgb(255, 0, 255)));
}

TEST(DiagramLine, DigitalLinesAreDottedAndColouredOnline)
{
    CDovoDoc doc;
    auto src = std::make_shared<CLogicAnd>(CRect{0, 0, 50, -50});
    src->rectCount = 4;
    // Pin numbers start at 1 but the value array at 0, so this is the state of the pin the wire
    // names below.
    src->m_doValues[0] = 1;
    doc.AddObject(src);
    auto wire = std::make_shared<CQvLine>(CRect{});
    wire->m_lineNumber = 1;
    wire->m_signalKind = 1;
    wire->m_fromBlock = 4;
    wire->m_fromPin = 1;
    wire->AppendPoint({50, -25}, nullptr);
    wire->AppendPoint({80, -25}, nullptr);
    wire->AppendPoint({80, -60}, nullptr);
    // Only the middle point gets a dot; the plain end point at (80,-60) is checked for having
    // none.
    wire->SetJunction(1, true);
    doc.AddObject(wire);

    OnlineView view;
    RecordingContext dc;
    // Draw stores the chosen style and colour in the wire's own m_pen, so the pen can be inspected
    // afterwards.
    wire->Draw(dc, &view);
    EXPECT_EQ(wire->m_pen.style, PS_DOT);
    EXPECT_EQ(wire->m_pen.color, Rgb(255, 0, 0));
    EXPECT_EQ(wire->m_pen.width, (CPoint{0, 0}));
    EXPECT_TRUE(dc.has("line 50,-25 80,-25"));
    EXPECT_TRUE(dc.has("ellipse 79,-24 81,-26")); // the junction dot
    EXPECT_FALSE(dc.has("ellipse 79,-59 81,-61"));

    RecordingContext offline;
    // The source state is still 1, yet without a view the colour goes back to black, so an online
    // colour must not linger in m_pen.
    wire->Draw(offline, nullptr);
    EXPECT_EQ(wire->m_pen.color, Rgb(0, 0, 0));
}

TEST(DiagramDocument, DrawsTheCurrentPageWithTrackers)
{
    CDovoDoc doc;
    auto shown = std::make_shared<CLogicAnd>(CRect{0, 0, 50, -50});
    auto hidden = std::make_shared<CLogicAnd>(CRect{200, 0, 250, -50});
    // The other block keeps the default page 1, which is also the page a new document shows.
    hidden->m_page = 2;
    doc.AddObject(shown);
    doc.AddObject(hidden);
    struct View : IDiagramView {
        const CQvObj* selected = nullptr;
        // Selection belongs to the view, not to the object, so the document has to ask for it
        // while drawing trackers.
        bool IsSelected(const CQvObj* o) const override { return o == selected; }
    } view;
    view.selected = shown.get();
    RecordingContext dc;
    doc.Draw(dc, view);
    EXPECT_TRUE(dc.has("rect 3,-3 47,-47"));
    EXPECT_FALSE(dc.has("rect 203,-3 247,-47"));
    EXPECT_TRUE(dc.has("rect 2,-6 7,-1")); // tracker square around handle 1 (4, -4)
}
