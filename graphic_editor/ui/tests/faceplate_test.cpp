// The faceplate sheet through its widgets and the faceplates it appends: every kind against its
// layout, the objects' settings, one undo step per object, bad bitmaps, and the sheet's tabs.
#include "graphic_fixture.h"
#include "mouse_script.h"

#include "graphic_editor/doc/frame_tables.h"
#include "graphic_editor/ui/faceplate_sheet.h"
#include "graphics/ui/button_sheet.h"
#include "graphics/ui/pointer_dlg.h"
#include "graphics/model/bar_object.h"
#include "graphics/model/data_object.h"
#include "graphics/model/my_bitmap.h"
#include "graphics/model/pointer_object.h"
#include "graphics/model/qv_button.h"
#include "graphics/model/sol_ellipse.h"
#include "graphics/model/solid_rect.h"
#include "graphics/model/switch_object.h"
#include "graphics/model/text_object.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <cstring>

namespace dcs::graphics {
namespace {

using test::GraphicFixture;

// A 24-bit bitmap file of w x h pixels.
std::string BmpFile(int w, int h)
{
    // Rows are padded to a multiple of four bytes, as the bitmap format requires: a width of 150
    // gives 450 bytes of pixels and a row of 452, while a width of 40 gives 120 and needs no
    // padding.
    const int row = (w * 3 + 3) / 4 * 4;
    // Header and pixels share one string: 54 header bytes, then the rows. Filling it with 0x80
    // makes a uniform grey, so the order of the rows has no effect on the picture. Header bytes
    // that are not written below would keep this filler.
    std::string b(static_cast<std::size_t>(54 + row * h), '\x80');
    // Stores the low bytes of v at offset `at`, least significant first: 54 over four bytes
    // becomes 36 00 00 00 in hexadecimal. Two-byte fields must pass 2, or the write would run into
    // the next field.
    auto put = [&b](std::size_t at, std::uint32_t v, int bytes) {
        for (int k = 0; k < bytes; ++k)
            b[at + static_cast<std::size_t>(k)] = static_cast<char>((v >> (8 * k)) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    // The declared file size equals the real one here, 1254 bytes for 20 x 20. A caller that
    // shortens the string afterwards gets a header that claims more than is there.
    put(2, static_cast<std::uint32_t>(b.size()), 4);
    put(6, 0, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, static_cast<std::uint32_t>(w), 4);
    put(22, static_cast<std::uint32_t>(h), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    put(30, 0, 4);
    put(34, static_cast<std::uint32_t>(row * h), 4);
    // The rest of the header must be cleared of the 0x80 filler; otherwise its colour counts would
    // announce a palette that this file does not have.
    for (std::size_t k = 38; k < 54; ++k)
        b[k] = 0;
    return b;
}

// The position in this array is the kind number used in the tests: the entry of the combo box, the
// index into kLayouts and the argument of RunSheet. The same texts name the bitmap files and title
// the second tab, so the order must agree with the sheet's.
const char* const kKindNames[] = {"调节门手操器", "给煤机手操器", "水泵手操器",  "常用开关手操器",
                                  "灭磁开关手操器", "风机手操器",  "蝶阀手操器"};

// Opens the sheet, chooses kind k (none for -1), types the button texts on its page and ends with
// OK or Cancel.
void RunSheet(GraphicFixture& f, int k, std::vector<std::string> texts = {}, bool ok = true)
{
    // The answer is arranged before the sheet opens, because the dispatch below returns after the
    // dialog has closed. k and texts are copied into the closure, which runs later from a timer
    // inside the dialog's own event loop.
    test::AnswerNextModal(ok, [k, texts](QDialog& d) {
        auto* combo = d.findChild<QComboBox*>("kind");
        // A failed assertion here leaves just the closure: the dialog is still accepted or
        // rejected afterwards, so the test reports the failure instead of hanging in the open
        // sheet.
        ASSERT_TRUE(combo);
        if (k >= 0) {
            // Qt emits activated for a user's choice but not for setCurrentIndex, so the signal is
            // sent by hand; without it a slot connected to activated would not run.
            combo->setCurrentIndex(k);
            emit combo->activated(k);
        }
        auto* tabs = d.findChild<QTabWidget*>("tabs");
        // With no kind chosen on a fresh sheet there is no second tab, and so no page to type
        // into; the texts are then skipped.
        if (tabs->count() < 2)
            return;
        auto* page = dynamic_cast<CAdjusterPage*>(tabs->widget(1));
        ASSERT_TRUE(page);
        // The edits are numbered from 1 and the texts from 0, so texts[0] goes to edit 1. A
        // shorter list leaves the remaining edits as they were, which the test of the kept texts
        // depends on.
        for (std::size_t n = 0; n < texts.size(); ++n)
            page->ButtonEdit(static_cast<int>(n) + 1)->setText(QString::fromStdString(texts[n]));
    });
    f.frame().Dispatch(cmd::kFaceplates);
}

void WriteBitmaps(GraphicFixture& f, int w, int h)
{
    // The same picture is written under the name of all seven kinds, so a test may choose any kind
    // after one call.
    for (const char* name : kKindNames)
        f.project.write(std::string("GraphLib/") + name + ".bmp", BmpFile(w, h));
}

// The classes of a faceplate's objects in append order: M bitmap, B button, R solid rectangle,
// P pointer, G bar, E ellipse, D data, S switch, T text; and their rectangles after the bitmap.
struct Layout {
    const char* classes;
    // One entry fewer than there are letters in `classes`, since the bitmap has none: object n has
    // rects[n - 1]. The first layout has 27 letters and 26 rectangles.
    std::vector<CRect> rects;
};

// Indexed by kind number, in the order of kKindNames. A rectangle is left, top, right, bottom. For
// the letters D, S and T the test checks the left and top edges, so their right and bottom values
// here are not compared.
const Layout kLayouts[] = {
    {"MBBBBBBBBPPPPPPGGEEDDDSSTTT",
     {{9, 400, 49, 423},    {9, 427, 49, 450},    {102, 126, 132, 151}, {102, 154, 132, 179}, {115, 255, 140, 280},
      {115, 285, 140, 310}, {122, 324, 152, 349}, {5, 324, 35, 349},    {119, 260, 134, 275}, {119, 290, 134, 305},
      {10, 328, 28, 343},   {127, 328, 145, 343}, {32, 348, 50, 362},   {67, 298, 79, 306},   {44, 137, 52, 304},
      {37, 324, 114, 338},  {135, 128, 150, 143}, {135, 160, 150, 175}, {64, 386, 101, 392},  {64, 403, 101, 409},
      {64, 428, 101, 434},  {45, 106, 70, 130},   {89, 106, 130, 130},  {30, 363, 60, 380},   {103, 363, 123, 380},
      {50, 30, 70, 50}}},
    {"MRRRRBBBDSTT",
     {{118, 120, 138, 138}, {118, 146, 138, 166}, {118, 183, 138, 200}, {118, 217, 138, 235}, {52, 253, 116, 280},
      {52, 290, 116, 317}, {13, 345, 77, 367}, {88, 346, 110, 362}, {73, 97, 90, 110}, {135, 343, 153, 360},
      {60, 20, 80, 30}}},
    {"MRRRBBBDSTT",
     {{118, 120, 138, 138}, {118, 146, 138, 166}, {118, 217, 138, 235}, {52, 253, 116, 280}, {52, 290, 116, 317},
      {16, 180, 79, 199}, {88, 180, 110, 195}, {73, 97, 90, 110}, {135, 176, 153, 190}, {60, 20, 80, 30}}},
    {"MBBBBBRRRRRR",
     {{20, 70, 79, 93}, {23, 330, 80, 348}, {89, 330, 146, 348}, {23, 360, 80, 378}, {89, 360, 146, 378},
      {119, 75, 136, 92}, {119, 100, 136, 118}, {43, 293, 58, 310}, {108, 293, 124, 310}, {43, 395, 58, 411},
      {108, 395, 124, 411}}},
    {"MBBBBBRRRRR",
     {{21, 83, 80, 106}, {24, 328, 82, 346}, {89, 328, 147, 346}, {24, 360, 82, 378}, {89, 360, 147, 378},
      {119, 86, 136, 103}, {43, 291, 60, 310}, {108, 291, 126, 310}, {43, 393, 60, 411}, {108, 393, 126, 411}}},
    {"MBBRRRRST",
     {{52, 252, 118, 280}, {52, 290, 118, 317}, {120, 118, 140, 140}, {120, 146, 140, 165}, {120, 182, 140, 201},
      {120, 216, 140, 235}, {83, 97, 100, 110}, {60, 20, 80, 30}}},
    {"MBBRRRRST",
     {{54, 261, 122, 287}, {54, 295, 122, 322}, {127, 127, 148, 146}, {127, 161, 147, 182}, {127, 185, 147, 205},
      {127, 222, 148, 242}, {76, 100, 90, 110}, {60, 25, 80, 35}}},
};

struct ClassOf {
    // A letter used in a layout needs an entry in kClasses, because the result of the search is
    // dereferenced without a test for the end.
    char letter;
    int typeCode;
    const char* caption;
};
constexpr ClassOf kClasses[] = {{'M', 28, "位图"}, {'B', 20, "按钮"},   {'R', 2, "矩形"},    {'P', 27, "指针"}, {'G', 16, "棒图"},
                                {'E', 6, "实椭圆"}, {'D', 15, "动态点"}, {'S', 26, "开关量"}, {'T', 13, "文字"}};

// One document serves all seven kinds in turn. A round empties it, opens the sheet with that kind
// and compares the appended objects one by one with the layout; the undo steps are taken as the
// difference from the count at the start of the round.
TEST(Faceplates, EveryKindAppendsItsLayoutOneUndoStepPerObject)
{
    GraphicFixture f;
    ASSERT_TRUE(f.start());
    WriteBitmaps(f, 150, 450);
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(kKindNames[k]);
        f.doc().m_objects.clear();
        const int stepsBefore = f.doc().StepCount();
        // The previous kind left the document modified, so the flag is cleared to show that this
        // one sets it again.
        f.doc().SetModifiedFlag(false);
        RunSheet(f, k);
        const Layout& layout = kLayouts[k];
        const auto& objects = f.doc().m_objects;
        // This has to be an ASSERT: the loop uses n to index both the letters and the rectangles,
        // so a surplus object would read past their ends.
        ASSERT_EQ(objects.size(), std::strlen(layout.classes));
        EXPECT_EQ(f.doc().StepCount() - stepsBefore, static_cast<int>(objects.size()));
        EXPECT_TRUE(f.doc().IsModified());
        for (std::size_t n = 0; n < objects.size(); ++n) {
            const CDraw& o = *objects[n];
            const char letter = layout.classes[n];
            const auto* c = std::find_if(std::begin(kClasses), std::end(kClasses),
                                         [letter](const ClassOf& x) { return x.letter == letter; });
            EXPECT_EQ(o.typeCode, c->typeCode) << n;
            EXPECT_EQ(o.caption, c->caption) << n;
            EXPECT_EQ(o.caption2, c->caption) << n;
            EXPECT_EQ(o.index, static_cast<int>(n)) << n;
            EXPECT_EQ(o.view, &f.view()) << n;
            // The bitmap comes first, at the origin, and is 10 larger than its picture in both
            // directions: 150 x 450 becomes 160 x 460. Later objects take their table entry
            // shifted by one, so object 1 compares with rects[0].
            const CRect expected = n == 0 ? CRect{0, 0, 160, 460} : layout.rects[n - 1];
            // strchr would also find the terminating zero, but n stays below the length of
            // `classes`, so the letter is a real one here.
            if (std::strchr("DST", letter)) {
                // Data, switches and texts size themselves to their text once drawn.
                EXPECT_EQ(o.position.left, expected.left) << n;
                EXPECT_EQ(o.position.top, expected.top) << n;
            } else {
                EXPECT_EQ(o.position, expected) << n;
            }
        }
        const auto* bitmap = dynamic_cast<const CMyBitmap*>(objects[0].get());
        ASSERT_TRUE(bitmap);
        // The object stores the bare file name; the GraphLib folder the bitmap was written to is
        // not part of it.
        EXPECT_EQ(bitmap->fileName, std::string(kKindNames[k]) + ".bmp");
        EXPECT_TRUE(bitmap->Picture().ok());
    }
}

// The object numbers follow the first layout: bitmap 0, buttons 1 to 8, pointers 9 to 14, bars 15
// and 16, ellipses 17 and 18, data 19 to 21, switches 22 and 23, texts 24 to 26. The reference
// casts throw when an object is of another class, which fails the test.
TEST(Faceplates, TheDamperTakesItsTextsColoursAndWhiteFill)
{
    GraphicFixture f;
    ASSERT_TRUE(f.start());
    WriteBitmaps(f, 40, 30);
    CGraphicView& view = f.view();
    // Colours hold blue in the high byte and red in the low one, so 0xFF0000 is blue and 0x0000FF
    // is red. The fore, fill and back colours differ from one another, so a colour taken from the
    // wrong one shows in the checks below.
    view.m_foreColor = 0x112233;
    view.m_fillColor = 0x445566;
    f.doc().m_backColor = 0x778899; // the view takes the picture's colour when it paints
    view.m_backColor = 0x778899;
    RunSheet(f, 0, {"开", "关", "增", "减"});
    const auto& o = f.doc().m_objects;
    ASSERT_EQ(o.size(), 27u);
    EXPECT_EQ(o[0]->position, (CRect{0, 0, 50, 40})) << "the bitmap's size plus 10";
    EXPECT_EQ(o[0]->backColour, 0x778899u);
    // Rows 2 to 5 take the texts 3, 4, 1, 2 in blue; the other buttons have no caption.
    const std::vector<std::string> captions{"增", "减", "开", "关", "", "", "", ""};
    for (std::size_t n = 0; n < captions.size(); ++n) {
        const auto& b = dynamic_cast<const CQVButton&>(*o[n + 1]);
        EXPECT_EQ(b.text, captions[n]) << n;
        EXPECT_EQ(b.textColour, n < 4 ? 0xFF0000u : 0x112233u) << n;
    }
    const std::vector<std::pair<Color, int>> pointers{{0xFF0000, 3}, {0xFF0000, 1}, {0xFF0000, 2},
                                                      {0xFF0000, 0}, {0xFFFFFF, 3}, {0xFFFFFF, 2}};
    for (std::size_t n = 0; n < pointers.size(); ++n) {
        const auto& p = dynamic_cast<const CPointer&>(*o[n + 9]);
        EXPECT_EQ(p.colour, pointers[n].first) << n;
        EXPECT_EQ(p.direction, pointers[n].second) << n;
        EXPECT_EQ(p.background, 0x778899u);
    }
    const auto& vertical = dynamic_cast<const CBar&>(*o[15]);
    const auto& horizontal = dynamic_cast<const CBar&>(*o[16]);
    EXPECT_EQ(vertical.barColour, 0x00FF00u);
    EXPECT_EQ(vertical.backgroundColour, 0xFF0000u);
    EXPECT_EQ(vertical.direction, 0);
    EXPECT_EQ(horizontal.barColour, 0xFFFFFFu);
    EXPECT_EQ(horizontal.direction, 1);
    EXPECT_FLOAT_EQ(horizontal.previewMax, 1.6f);
    EXPECT_FLOAT_EQ(horizontal.value, 1.07f);
    EXPECT_EQ(dynamic_cast<const CSolEllipse&>(*o[17]).fillColour, 0xFFFFFFu);
    const auto& data = dynamic_cast<const CData&>(*o[19]);
    EXPECT_EQ(data.textColour, 0x00FF00u);
    EXPECT_EQ(data.backgroundColour, 0xFFFFFFu) << "white whatever the fill colour";
    // The value is compared bit by bit through memcpy: the default has to be this exact float,
    // about 1.2365, and not a neighbour that prints the same.
    std::uint32_t bits = 0;
    std::memcpy(&bits, &data.value, 4);
    EXPECT_EQ(bits, 0x3F9E46FCu);
    const auto& sw = dynamic_cast<const CSwitch&>(*o[22]);
    EXPECT_EQ(sw.textColour, 0xFFFFFFu);
    // White in either state too, as the stations draw a switch in its state's colour.
    EXPECT_EQ(sw.text0Colour, 0xFFFFFFu);
    EXPECT_EQ(sw.text1Colour, 0xFFFFFFu);
    EXPECT_EQ(sw.backgroundColour, 0xFFFFFFu);
    const auto& title = dynamic_cast<const CText&>(*o[26]);
    EXPECT_EQ(title.text, "Title");
    EXPECT_EQ(title.backgroundColour, 0xFFFFFFu);
    EXPECT_EQ(dynamic_cast<const CText&>(*o[24]).text, "KP");

    // Undo takes back the last object alone.
    f.frame().Dispatch(57643);
    // `o` refers to the document's own list, so it shrinks with the undo: 27 objects become 26 and
    // the title is gone. Object 25, a text KP like object 24, is now the last.
    ASSERT_EQ(o.size(), 26u);
    EXPECT_EQ(o.back()->typeCode, 13);
    EXPECT_EQ(dynamic_cast<const CText&>(*o.back()).text, "KP");
}

// The damper's arrows lie on their buttons, as part of their faces: a double click on an arrow
// edits the button under it and makes it current (again the next time); an arrow made current by a
// click first is edited itself. The white pointers, on no button, open their own dialog.
TEST(Faceplates, ADoubleClickOnAnArrowEditsItsButton)
{
    GraphicFixture f;
    ASSERT_TRUE(f.start());
    WriteBitmaps(f, 150, 450);
    RunSheet(f, 0);
    const auto& o = f.doc().m_objects;
    ASSERT_EQ(o.size(), 27u);
    CGraphicView& view = f.view();
    enum Opened { None, Button, Pointer };
    // Tells which dialog a double click opened and cancels it, so the objects keep their values
    // and just the selection carries over from call to call. A dialog of another class counts as
    // None.
    auto doubleClick = [&view](QPoint at) {
        Opened opened = None;
        test::AnswerNextModal(false, [&opened](QDialog& d) {
            opened = dynamic_cast<ui::ButtonPropertySheet*>(&d) ? Button
                     : dynamic_cast<ui::CPointerDlg*>(&d)        ? Pointer
                                                                  : None;
        });
        test::DoubleClickOpening(view, at);
        return opened;
    };
    // Integer halves are exact enough: arrow 9 at {119, 260, 134, 275} has its centre at (126,
    // 267), well inside button 5 at {115, 255, 140, 280}.
    auto centre = [](const CDraw& d) {
        return QPoint((d.position.left + d.position.right) / 2, (d.position.top + d.position.bottom) / 2);
    };
    // Buttons 6 to 9 (objects 5 to 8) carry the arrows 10, 11, 13 and 12.
    const std::pair<std::size_t, std::size_t> arrows[] = {{5, 9}, {6, 10}, {7, 12}, {8, 11}};
    for (const auto& [b, a] : arrows) {
        SCOPED_TRACE(a);
        const CDraw& button = *o[b];
        const CDraw& arrow = *o[a];
        // The order matters: the first double click makes the button current, the second repeats
        // it with the button already current, and the single click then passes the selection to
        // the arrow, which changes what the third one opens.
        EXPECT_EQ(doubleClick(centre(arrow)), Button);
        EXPECT_EQ(button.selected, 1);
        EXPECT_EQ(arrow.selected, 0);
        EXPECT_EQ(doubleClick(centre(arrow)), Button) << "the button current";
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, centre(arrow));
        EXPECT_EQ(arrow.selected, 1);
        EXPECT_EQ(doubleClick(centre(arrow)), Pointer) << "the arrow current";
    }
    EXPECT_EQ(doubleClick(centre(*o[13])), Pointer);
    EXPECT_EQ(doubleClick(centre(*o[14])), Pointer);
    // After 全选, a double click on an arrow leaves its button the only object selected.
    f.frame().Dispatch(cmd::kSelectAll);
    EXPECT_EQ(doubleClick(centre(*o[9])), Button);
    // Object 5 is the button under arrow 9. The loop covers all objects, so one still selected
    // from the command above would show.
    for (std::size_t i = 0; i < o.size(); ++i)
        EXPECT_EQ(o[i]->selected, i == 5 ? 1 : 0) << i;
}

// The object numbers follow the second layout: indicators 1 to 4, buttons 5 to 7, the data object
// 8, the switch 9, texts 10 and 11. Where the damper has white backgrounds whatever the view
// holds, these take the view's fill colour.
TEST(Faceplates, TheOtherKindsTakeTheViewsFillAndGreyIndicators)
{
    GraphicFixture f;
    ASSERT_TRUE(f.start());
    WriteBitmaps(f, 40, 30);
    f.view().m_fillColor = 0x445566;
    RunSheet(f, 1, {"启动", "停止", "给煤"});
    const auto& o = f.doc().m_objects;
    ASSERT_EQ(o.size(), 12u);
    const auto& indicator = dynamic_cast<const CSolidRect&>(*o[1]);
    EXPECT_EQ(indicator.borderColour, 0xFFFFFFu);
    EXPECT_EQ(indicator.fillColour, 0xC0C0C0u);
    EXPECT_EQ(dynamic_cast<const CQVButton&>(*o[7]).text, "给煤");
    EXPECT_EQ(dynamic_cast<const CData&>(*o[8]).backgroundColour, 0x445566u);
    EXPECT_EQ(dynamic_cast<const CSwitch&>(*o[9]).backgroundColour, 0x445566u);
    EXPECT_EQ(dynamic_cast<const CText&>(*o[10]).text, "t/h");
    // The common switch's first button is red.
    RunSheet(f, 3, {"合闸"});
    // The second faceplate is appended behind the first, which keeps objects 0 to 11: its bitmap
    // is object 12 and its first button object 13.
    const auto& red = dynamic_cast<const CQVButton&>(*o[13]);
    EXPECT_EQ(red.text, "合闸");
    EXPECT_EQ(red.textColour, 0x0000FFu);
}

TEST(Faceplates, ABadBitmapAppendsNothing)
{
    struct Case {
        const char* what;
        // No value means that the file is not written at all, which is the missing case.
        std::optional<std::string> file;
        const char* message;
    };
    // The file starts at 1254 bytes and is cut to 100, which leaves the full 54-byte header and 46
    // of the 1200 pixel bytes.
    std::string declaredLonger = BmpFile(20, 20);
    declaredLonger.resize(100); // the header declares more than the file holds
    // The second case is longer than a header but lacks the BM signature; the third has the
    // signature but ends before the header is complete. With the shortened file they reach the
    // same message by different causes.
    const Case cases[] = {
        {"missing", std::nullopt, "位图文件不存在"},
        {"not BM", std::string("GIF89a") + std::string(80, '\0'), "该文件不是一个位图文件"},
        {"20 bytes of BM", std::string("BM") + std::string(18, '\x10'), "该文件不是一个位图文件"},
        {"short", declaredLonger, "该文件不是一个位图文件"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fixture per case gives a fresh folder, log and undo list, so a bitmap or message
        // of one case cannot affect the next.
        GraphicFixture f;
        ASSERT_TRUE(f.start());
        if (c.file)
            f.project.write("GraphLib/水泵手操器.bmp", *c.file);
        // Kind 2 is the one whose bitmap the case writes. Button texts are given as well, so that
        // nothing but the bitmap can keep the objects out.
        RunSheet(f, 2, {"a", "b", "c"});
        EXPECT_TRUE(f.doc().m_objects.empty());
        EXPECT_EQ(f.doc().StepCount(), 0);
        EXPECT_EQ(f.log.texts(), std::vector<std::string>{c.message});
    }
}

TEST(FaceplateSheet, TheKindPageIsTheOnlySecondTabAndKeepsItsTexts)
{
    GraphicFixture f;
    ASSERT_TRUE(f.start());
    WriteBitmaps(f, 40, 30);
    // OK without a kind generates nothing.
    RunSheet(f, -1);
    EXPECT_TRUE(f.doc().m_objects.empty());
    EXPECT_TRUE(f.log.texts().empty());
    // The view still has the sheet after it has closed, so it can be inspected here; later
    // openings in this test find its page and texts as they were left.
    COperSet1* sheet = f.view().OperSet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->Tabs()->count(), 1);

    std::vector<QString> tabs;
    test::AnswerNextModal(false, [&tabs](QDialog& d) {
        auto& s = static_cast<COperSet1&>(d);
        QComboBox* combo = s.KindPage().KindCombo();
        // Kind 6 comes up twice in a row and once more after kind 1, to cover choosing the page
        // already shown and returning to a page that was replaced. The text is typed at the third
        // step, when kind 6 is first shown.
        for (int k : {5, 0, 6, 6, 1, 6}) {
            combo->setCurrentIndex(k);
            emit combo->activated(k);
            EXPECT_EQ(s.Tabs()->count(), 2);
            tabs.push_back(s.Tabs()->tabText(1));
            if (tabs.size() == 3)
                static_cast<CAdjusterPage*>(s.Tabs()->widget(1))->ButtonEdit(2)->setText("关阀");
        }
        // Typed before the page was replaced: kept when it comes back.
        EXPECT_EQ(static_cast<CAdjusterPage*>(s.Tabs()->widget(1))->ButtonEdit(2)->text(), "关阀");
    });
    f.frame().Dispatch(cmd::kFaceplates);
    EXPECT_EQ(tabs, (std::vector<QString>{"风机手操器", "调节门手操器", "蝶阀手操器", "蝶阀手操器", "给煤机手操器",
                                          "蝶阀手操器"}));
    EXPECT_TRUE(f.doc().m_objects.empty()) << "Cancel generates nothing";

    // Reopened: the last kind page is still the second tab with its text, and no kind is chosen,
    // so OK generates nothing.
    test::AnswerNextModal(true, [](QDialog& d) {
        auto& s = static_cast<COperSet1&>(d);
        // The combo box is reset while the page stays, so a visible page does not mean a chosen
        // kind.
        EXPECT_EQ(s.KindPage().KindCombo()->currentIndex(), -1);
        ASSERT_EQ(s.Tabs()->count(), 2);
        EXPECT_EQ(static_cast<CAdjusterPage*>(s.Tabs()->widget(1))->ButtonEdit(2)->text(), "关阀");
    });
    f.frame().Dispatch(cmd::kFaceplates);
    EXPECT_TRUE(f.doc().m_objects.empty());
    // Choosing it again generates with the kept text.
    RunSheet(f, 6);
    // No texts were passed for this run, so the caption can come from the kept edit alone. Edit 2
    // belongs to the second button, which is object 2 behind the bitmap.
    ASSERT_EQ(f.doc().m_objects.size(), 9u);
    EXPECT_EQ(dynamic_cast<const CQVButton&>(*f.doc().m_objects[2]).text, "关阀");
}

TEST(FaceplateSheet, Texts)
{
    GraphicFixture f;
    ASSERT_TRUE(f.start());
    struct Page {
        int kind;
        // Compared in the order in which findChildren lists the page's children, so a page that
        // builds its labels in another order fails the test.
        std::vector<std::string> labels;
        std::vector<std::string> groups;
    };
    const Page pages[] = {
        {0, {"连接1：", "连接2：", "连接3：", "按钮文1：", "按钮文2：", "按钮文3：", "按钮文4："}, {"数据点", "按钮"}},
        {1, {"按钮文1：", "按钮文2：", "按钮文3："}, {"按钮"}},
        {2, {"按钮文1：", "按钮文2：", "按钮文3："}, {"按钮"}},
        {3, {"按钮文1：", "按钮文2：", "按钮文3：", "按钮文4：", "按钮文5："}, {"按钮"}},
        {4, {"按钮文1：", "按钮文2：", "按钮文3：", "按钮文4：", "按钮文5："}, {"按钮"}},
        {5, {"按钮文1：", "按钮文2："}, {"按钮"}},
        {6, {"按钮文1：", "按钮文2："}, {"按钮"}},
    };
    // `pages` may be captured by reference because the closure runs during the dispatch at the
    // end, while this function's locals still exist.
    test::AnswerNextModal(false, [&pages](QDialog& d) {
        auto& s = static_cast<COperSet1&>(d);
        EXPECT_EQ(s.windowTitle(), "设置");
        EXPECT_EQ(s.Tabs()->tabText(0), "手操器类型");
        QWidget& first = s.KindPage();
        EXPECT_TRUE(first.findChild<QGroupBox*>()->title() == "请选择手操器类型");
        EXPECT_EQ(first.findChild<QLabel*>()->text(), "手操器类型：");
        QComboBox* combo = s.KindPage().KindCombo();
        ASSERT_EQ(combo->count(), 7);
        for (int k = 0; k < 7; ++k)
            EXPECT_EQ(combo->itemText(k).toStdString(), kKindNames[k]);
        for (const Page& p : pages) {
            combo->setCurrentIndex(p.kind);
            emit combo->activated(p.kind);
            QWidget* page = s.Tabs()->widget(1);
            EXPECT_EQ(s.Tabs()->tabText(1).toStdString(), kKindNames[p.kind]);
            std::vector<std::string> labels, groups;
            for (QLabel* l : page->findChildren<QLabel*>())
                labels.push_back(l->text().toStdString());
            for (QGroupBox* g : page->findChildren<QGroupBox*>())
                groups.push_back(g->title().toStdString());
            EXPECT_EQ(labels, p.labels) << p.kind;
            EXPECT_EQ(groups, p.groups) << p.kind;
        }
        // The damper's link edits are filled by the "？" buttons only.
        combo->setCurrentIndex(0);
        emit combo->activated(0);
        // The numbers are part of the widgets' object names, edit1469 and browse1481 for instance,
        // so renaming a widget breaks the lookup.
        for (int id : {1469, 1470, 1471})
            EXPECT_FALSE(s.Tabs()->widget(1)->findChild<QLineEdit*>(QString("edit%1").arg(id))->isEnabled());
        for (int id : {1481, 1482, 1483})
            EXPECT_EQ(s.Tabs()->widget(1)->findChild<QPushButton*>(QString("browse%1").arg(id))->text(), "？");
    });
    f.frame().Dispatch(cmd::kFaceplates);
}

} // namespace
} // namespace dcs::graphics
