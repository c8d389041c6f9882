// The drawing tools through the real view: mouse scripts (press, drag, release, Shift, clicks and a
// double click, typed text) for each tool give the object's class, rectangle, type code, captions
// and undo steps, or nothing with the message the tool shows.
#include "graphic_fixture.h"
#include "mouse_script.h"

#include "graphic_editor/doc/graphic_texts.h"
#include "graphic_editor/doc/project_paths.h"
#include "graphics/model/alarm_window.h"
#include "graphics/model/data_object.h"
#include "graphics/model/fold_line.h"
#include "graphics/model/hol_sector.h"
#include "graphics/model/line.h"
#include "graphics/model/sol_polygon.h"
#include "graphics/model/sol_round_rect.h"
#include "graphics/model/solid_rect.h"
#include "graphics/model/text_object.h"
#include "graphics/ui/turn_dialogs.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

namespace dcs::graphics {
namespace {

using test::GraphicFixture;

using test::Play;
using test::Step;
using test::press;
using test::move;
using test::release;
using test::click;
using test::doubleClick;
using test::type;
using test::backspace;

// One row of the script table: the steps to play and what must come out. The rectangle, type code
// and caption are read only when className is set, while undoSteps and messages are compared for
// rows that make nothing as well.
struct Case {
    const char* what;
    int command;
    std::vector<Step> steps;
    const char* className; // null: nothing is made
    CRect position;
    int typeCode;
    const char* caption;
    // Zero together with a className is a valid outcome: the object is made and the picture is
    // modified, but the journal gains no step.
    int undoSteps;
    std::vector<std::string> messages;
};

// n vertices, the last one by a double click when `close`.
std::vector<Step> Clicks(int n, bool close = false)
{
    std::vector<Step> steps;
    for (int k = 0; k < n; ++k) {
        // A zigzag: x advances by 10 a vertex and y alternates between 100 and 150. Forty vertices
        // end at x = 100 + 10 * 39 = 490, which gives the expected rectangle (100, 100)-(490,
        // 150).
        const int x = 100 + 10 * k, y = 100 + (k % 2) * 50;
        // Without `close` no double click ends the figure, so in the rows with 41 clicks it is the
        // last click itself that must bring the message and the return to the select tool.
        steps.push_back(close && k == n - 1 ? doubleClick(x, y) : click(x, y));
    }
    return steps;
}

TEST(DrawingTools, MouseScriptsMakeTheirObjects)
{
    // With Shift the longer side of the drag decides: 100 across and 99 down keeps y at 10, and
    // the flat line's rectangle reaches 3 to either side, 7 to 13. For a rectangle the smaller
    // side wins: 80 by 50 from (20, 30) becomes 50 by 50, ending at (70, 80). A bar dragged only 5
    // by 5 gets its default size instead, 30 + 20 = 50 and 30 + 100 = 130. The alarm window row is
    // 19 - 10 = 9 high, one below the limit.
    const Case cases[] = {
        {"a line", 32786, {press(10, 20), move(60, 90), release(110, 120)}, "CLine", {10, 20, 110, 120}, 1, "直线", 1, {}},
        {"Shift makes a line of (100, 99) horizontal", 32786, {press(10, 10), release(110, 109, true)}, "CLine",
         {10, 7, 110, 13}, 1, "直线", 1, {}},
        {"Shift makes a line of (99, 100) vertical", 32786, {press(10, 10), release(109, 110, true)}, "CLine",
         {7, 10, 13, 110}, 1, "直线", 1, {}},
        {"a line shorter than 3 both ways is nothing", 32786, {press(10, 10), release(12, 12)}, nullptr, {}, 0, "", 0, {}},
        {"a filled rectangle dragged up and left", 32787, {press(200, 150), release(40, 30)}, "CSolidRect",
         {40, 30, 200, 150}, 2, "矩形", 1, {}},
        {"Shift makes a square of the smaller side", 32787, {press(20, 30), release(100, 80, true)}, "CSolidRect",
         {20, 30, 70, 80}, 2, "矩形", 1, {}},
        {"a zero-size drag makes nothing", 32787, {press(20, 30), release(20, 30)}, nullptr, {}, 0, "", 0, {}},
        {"a filled ellipse", 32791, {press(140, 40), release(200, 100, true)}, "CSolEllipse", {140, 40, 200, 100}, 6,
         "实椭圆", 1, {}},
        {"an outline rectangle records no step", 32788, {press(5, 5), release(6, 6)}, "CHollowRect", {5, 5, 6, 6}, 3,
         "空矩形", 0, {}},
        {"a sector dragged left and up", 32793, {press(300, 300), release(200, 250)}, "CSolSector",
         {200, 250, 300, 300}, 8, "实扇形", 1, {}},
        {"an outline sector of no height is nothing", 32794, {press(300, 300), release(200, 300)}, nullptr, {}, 0, "", 0,
         {}},
        {"a polygon right of and below the old search start", 32795,
         {click(1700, 300), click(1800, 250), doubleClick(1750, 400)}, "CSolPolygon",
         {1700, 250, 1800, 400}, 10, "实多边形", 1, {}},
        {"an outline polygon records no step", 32796, {click(10, 10), click(50, 10), doubleClick(30, 40)},
         "CHolPolygon", {10, 10, 50, 40}, 11, "多边形", 0, {}},
        {"a polyline on one y", 32797, {click(10, 300), click(80, 300), doubleClick(200, 300)}, "CFoldLine",
         {10, 300, 200, 300}, 12, "折线", 1, {}},
        {"the 41st polygon vertex is refused", 32795, Clicks(41), nullptr, {}, 0, "", 0, {kTooManyPolygonVertices}},
        {"the 41st outline polygon vertex", 32796, Clicks(41), nullptr, {}, 0, "", 0, {kTooManyOutlinePolygonVertices}},
        {"the 41st polyline vertex", 32797, Clicks(41), nullptr, {}, 0, "", 0, {kTooManyPolylineVertices}},
        {"forty polyline vertices make the figure", 32797, Clicks(40, true), "CFoldLine", {100, 100, 490, 150}, 12, "折线",
         1, {}},
        {"a typed text, Backspace taking a whole character", 32799,
         {click(300, 200), type("泵A站"), backspace(), backspace(), click(600, 600)}, "CText", {300, 200, 320, 223}, 13,
         "文字", 1, {}},
        {"a bar", 32802, {press(30, 30), release(80, 200)}, "CBar", {30, 30, 80, 200}, 16, "棒图", 1, {}},
        {"a bar of a click is 20 by 100", 32802, {press(30, 30), release(35, 35)}, "CBar", {30, 30, 50, 130}, 16,
         "棒图", 1, {}},
        {"a pointer", 32870, {press(10, 10), release(50, 30)}, "CPointer", {10, 10, 50, 30}, 27, "指针", 1, {}},
        {"a conditional pop-up of a click is 30 by 30", 32898, {press(10, 10), release(10, 10)}, "CCondPopDlg",
         {10, 10, 40, 40}, 40, "条件弹出", 1, {}},
        {"an alarm window lower than 10 is nothing", 32807, {press(10, 10), release(400, 19)}, nullptr, {}, 0, "", 0, {}},
    };
    for (const Case& c : cases) {
        // All rows run through the same checks, so a failure can be told apart only by this text.
        SCOPED_TRACE(c.what);
        // A new fixture for each row: the step count, the messages and the index 0 expected below
        // all count from an empty picture.
        GraphicFixture f;
        ASSERT_TRUE(f.start());
        CGraphicView& view = f.view();
        f.frame().Dispatch(c.command);
        // If the command had not chosen a drawing tool, the rows that expect nothing could pass
        // without having tested their tool.
        ASSERT_NE(view.m_tool, tool::kSelect);
        for (const Step& s : c.steps)
            Play(view, s);
        EXPECT_EQ(f.log.texts(), c.messages);
        EXPECT_EQ(view.m_tool, tool::kSelect) << "back to the select tool";
        // The toolbox keeps its own current button apart from the view's m_tool, so both have to
        // return, after a refused figure too.
        EXPECT_EQ(f.frame().ToolBox()->CurrentTool(), 32785);
        const DrawObjectList& objects = f.doc().m_objects;
        EXPECT_EQ(f.doc().StepCount(), c.undoSteps);
        // These rows must stop here, because the checks further down read objects[0]. A refused
        // figure must also leave the picture unmodified.
        if (!c.className) {
            EXPECT_TRUE(objects.empty());
            EXPECT_FALSE(f.doc().IsModified());
            continue;
        }
        ASSERT_EQ(objects.size(), 1u);
        const CDraw& o = *objects[0];
        // Comparing the name demands exactly this class; a dynamic_cast would also accept one
        // derived from it.
        EXPECT_STREQ(o.GetRuntimeClass()->m_lpszClassName, c.className);
        if (c.typeCode != 13) { // a text's rectangle is its measured extent
            EXPECT_EQ(o.position, c.position);
        }
        EXPECT_EQ(o.typeCode, c.typeCode);
        EXPECT_EQ(o.caption, c.caption);
        EXPECT_EQ(o.caption2, c.caption);
        EXPECT_EQ(o.index, 0);
        // This holds for the outline shapes too: they mark the picture modified although they
        // record no step.
        EXPECT_TRUE(f.doc().IsModified());
        // Rows with no undo step have no Steps()[0] to look at.
        if (c.undoSteps == 1) {
            ASSERT_EQ(f.doc().Journal().Steps()[0].records.size(), 1u);
            // The record must refer to the very object in the picture's list, not to an equal
            // copy.
            EXPECT_EQ(f.doc().Journal().Steps()[0].records[0].object, objects[0]);
            EXPECT_EQ(f.doc().Journal().Steps()[0].kind, 0);
        }
    }
}

TEST(DrawingTools, DetailsOfTheMadeObjects)
{
    GraphicFixture f;
    ASSERT_TRUE(f.start());
    CGraphicView& view = f.view();
    // Draws one figure and returns the newest object. The tool falls back to select after a
    // figure, so it is chosen anew here each time. The picture is shared by the whole test and
    // fills up; the references returned are to the objects themselves, not to slots of the list.
    auto draw = [&](int command, std::vector<Step> steps) -> CDraw& {
        f.frame().Dispatch(command);
        for (const Step& s : steps)
            Play(view, s);
        return *f.doc().m_objects.back();
    };

    // The line's end points follow the Shift rule; it takes the view's attributes and the view.
    view.m_foreColor = Rgb(255, 0, 0);
    view.m_penWidth = 3;
    // A dash style other than 0 has to be in force before the line tool is chosen, or the check
    // that the line is solid would prove nothing.
    view.ApplyDashStyle(2);
    auto& line = dynamic_cast<CLine&>(draw(32786, {press(10, 10), release(110, 109, true)}));
    // The end points lie exactly on y = 10; the 3 units of room to either side belong to the
    // rectangle only.
    EXPECT_EQ(line.start, (CPoint{10, 10}));
    EXPECT_EQ(line.end, (CPoint{110, 10}));
    EXPECT_EQ(line.lineColours[0], Rgb(255, 0, 0));
    EXPECT_EQ(line.lineWidth, 3);
    EXPECT_EQ(line.dashed, 0) << "choosing the line tool makes the line solid";
    EXPECT_EQ(line.view, &view);
    EXPECT_EQ(line.backColour, 0xFFFFFFu);

    // The outline sector's quadrant; outline shapes get no view.
    auto& sector = dynamic_cast<CHolSector&>(draw(32794, {press(300, 300), release(350, 250)}));
    // The drag goes 50 right and 50 up, as y grows downwards.
    EXPECT_EQ(sector.quadrant, 3);
    EXPECT_EQ(sector.view, nullptr);

    // A polyline with Shift: the second vertex keeps the first one's y.
    auto& polyline = dynamic_cast<CFoldLine&>(
        draw(32797, {click(100, 400), click(300, 420, true), doubleClick(320, 500)}));
    // Two clicks and the double click make three vertices: the double click adds just one.
    EXPECT_EQ(polyline.vertexCount, 3);
    EXPECT_EQ(polyline.position, (CRect{100, 400, 320, 500}));
    // Vertices are stored as fractions of the rectangle and turned back into coordinates here. The
    // second one, clicked at (300, 420), was put on y = 400, so it is stored as 200 / 220 across
    // and 0 down.
    const auto points = VertexPositions(polyline.vertices, 3, polyline.position);
    EXPECT_EQ(points[1], (CPoint{300, 400}));

    // A polygon whose vertices share one x: fractions 0 across, no division by nothing.
    auto& thin = dynamic_cast<CSolPolygon&>(
        draw(32795, {click(700, 100), click(700, 200), doubleClick(700, 150)}));
    EXPECT_EQ(thin.position, (CRect{700, 100, 700, 200}));
    // The rectangle is 0 wide, and 0 / 0 would give NaN, which compares unequal to 0 and so fails
    // here as well.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(thin.vertices[static_cast<std::size_t>(k)].x, 0.0f);
    // Down the rectangle the fractions are ordinary: (200 - 100) / 100 = 1.
    EXPECT_EQ(thin.vertices[1].y, 1.0f);

    // The rounded rectangle asks for its corner ratio.
    test::AnswerNextModal(true, [](QDialog& d) {
        if (auto* edit = d.findChild<QLineEdit*>())
            edit->setText("0.25");
    });
    // The dialog runs inside this call, so its answer has to be arranged beforehand. On return the
    // tool and the ratio are already set.
    f.frame().Dispatch(32789);
    EXPECT_EQ(view.m_tool, tool::kSolRoundRect);
    EXPECT_FLOAT_EQ(view.m_cornerRatio, 0.25f);
    // Command 0 leaves the chosen tool alone; sending 32789 again would ask for the ratio a second
    // time.
    auto& rounded = dynamic_cast<CSolRoundRect&>(draw(0, {press(10, 500), release(110, 560)}));
    EXPECT_FLOAT_EQ(rounded.roundness, 0.25f);
    test::AnswerNextModal(false);
    f.frame().Dispatch(32790);
    EXPECT_EQ(view.m_tool, tool::kSelect) << "Cancel goes back to the select tool";

    // A data object takes the sample value's extent at the release point; an alarm window keeps the
    // pressed left edge and the dragged height, with a width of its own.
    auto& data = dynamic_cast<CData&>(draw(32801, {press(300, 200), release(300, 200)}));
    EXPECT_EQ(data.valueFormat, "%5.4f");
    EXPECT_EQ(data.pointName, "AI-001");
    EXPECT_EQ(data.shapeRect.left, 300);
    EXPECT_EQ(data.shapeRect.top, 200);
    // The width comes from measuring text and so depends on the font; only its being more than 0
    // can be expected.
    EXPECT_GT(data.shapeRect.right, 300);
    EXPECT_EQ(data.position, data.shapeRect);
    auto& alarm = dynamic_cast<CAlarm&>(draw(32807, {press(10, 700), release(30, 800)}));
    EXPECT_EQ(alarm.shapeRect.left, 10);
    EXPECT_EQ(alarm.shapeRect.top, 700);
    EXPECT_EQ(alarm.shapeRect.bottom, 800);
    // The drag ended at x = 30, so a right edge beyond 200 shows that the dragged width was not
    // used.
    EXPECT_GT(alarm.shapeRect.right, 200);
    EXPECT_GT(alarm.lineCount, 0);

    // Undo right after an outline rectangle undoes the step before it.
    const int steps = f.doc().StepCount();
    draw(32788, {press(600, 600), release(650, 650)});
    EXPECT_EQ(f.doc().StepCount(), steps);
    // An object's index is its place in the list, also for a shape that recorded no step.
    EXPECT_EQ(f.doc().m_objects.back()->index, static_cast<int>(f.doc().m_objects.size()) - 1);
}

TEST(DrawingTools, TypedTextAppearsWithItsCaret)
{
    GraphicFixture f;
    ASSERT_TRUE(f.start());
    CGraphicView& view = f.view();
    f.frame().Dispatch(32799);
    Play(view, click(200, 100));
    // Fatal if it fails, since the caret is dereferenced next.
    ASSERT_TRUE(view.Caret());
    const int start = view.Caret()->left();
    Play(view, type("泵站"));
    // Until a further click ends the input, the text lives only in the view and the picture has no
    // object for it.
    EXPECT_EQ(view.m_typedText, "泵站");
    EXPECT_GT(view.Caret()->left(), start + 20);
    // Grabs the 60 by 30 area whose top left corner is the clicked point, where the text begins.
    const QImage shown = view.grab(QRect(200, 100, 60, 30)).toImage();
    bool ink = false;
    for (int x = 0; x < shown.width() && !ink; ++x)
        for (int y = 0; y < shown.height() && !ink; ++y)
            ink = shown.pixelColor(x, y) == QColor(0, 0, 0);
    EXPECT_TRUE(ink) << "the typed text shows before it is made";
    // A click elsewhere finishes the text. Its own point is not used: the origin stays at the
    // first click, (200, 100).
    Play(view, click(10, 10));
    EXPECT_FALSE(view.Caret());
    auto& text = dynamic_cast<CText&>(*f.doc().m_objects.back());
    EXPECT_EQ(text.text, "泵站");
    EXPECT_EQ(text.textOrigin, (CPoint{200, 100}));
    // The buffer must be emptied, or the next text would begin with these characters.
    EXPECT_TRUE(view.m_typedText.empty());
}

} // namespace
} // namespace dcs::graphics
