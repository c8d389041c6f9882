// PelmonB's hot spot, button and conditional pop-up: their records as the graphics editor writes
// them, in the field order PelmonB reads (the button with and without its marker, buffer lengths
// beyond the buffers refused), the hit test on the device rectangle, the invisible hot spot, the
// button's face and tick repaint, and the pop-up's opening rule.
#include "graphics/model/tests/record_fixture.h"
#include "graphics/model/type_codes.h"
#include "station/pelmonb/objects/cond_pop.h"
#include "station/pelmonb/objects/hot_spot.h"
#include "station/pelmonb/objects/qv_button.h"
#include "station/pelmonb/objects/tests/pelmon_fixture.h"

#include <gtest/gtest.h>

namespace dcs::station::pelmonb::clickables_test {
namespace {

using graphics::test::Fixture;
using graphics::test::Header;

Bytes Buffer(int n, int base)
{
    Bytes b;
    for (int i = 0; i < n; ++i)
        b.push_back(static_cast<std::uint8_t>(base + i));
    return b;
}

// action kind, option, own rectangle, pop-up rectangle, picture, window, program, outline colour,
// spare, two editor texts, command text, page, parameter, block kind, controller flag, code, the
// two lengths, module, parameter, the five set-value ints, the two buffers.
Fixture HotRecord(int length1 = 35, int length2 = 19)
{
    Fixture f;
    f.i({3, 1}).i({10, 20, 110, 70}).i({5, 6, 305, 206}).s("a.grap").s("b.wnd").s("c.exe").i({0x00FF00, 77});
    f.s("r1").s("r2").s("MAO 5.000 1.000").i({2, 12, 7, 1}).s("MAO").i({length1, length2, 9, 3});
    f.i({4, 13, 2, 5, 8}).append(Buffer(length1, 0x40)).append(Buffer(length2, 0x80));
    return f;
}

// [marker,] action kind, identity flag, own rectangle, pop-up rectangle, caption, picture, window,
// program, text colour, two spares, the font, [face colour,] two editor texts, command text, page,
// parameter, block kind, controller flag, code, the two lengths, module, parameter, confirmation
// flag and text, the five set-value ints, colour binding and its two colours, the two buffers.
Fixture ButtonRecord(bool marker, int length1 = 23)
{
    Fixture f;
    if (marker)
        f.i({20041207});
    f.i({6, 1}).i({0, 0, 80, 30}).i({1, 2, 3, 4}).s("\xb0\xb4\xc5\xa5").s("p.grap").s("w.wnd").s("prog");
    f.i({0x0000FF, 5, 0});
    f.u8({0x86, 2}).i({0}).s(graphics::test::kGbkSongTi).i({-16}).u8({0}).i({0}).u8({3, 0x22, 1, 0, 1}).i({700, 0});
    if (marker)
        f.i({0x00AA55});
    f.s("").s("").s("MDS 1").i({1, 4, 5, 1}).s("MDS").i({length1, 19, 2, 7});
    f.i({1}).s("\xc8\xb7\xc8\xcf?"); // 确认?
    f.i({8, 9, 3, 10, 11}).i({1, 0x111111, 0x222222});
    f.append(Buffer(length1, 1)).append(Buffer(19, 100));
    return f;
}

template <class T>
std::shared_ptr<T> Load(const std::string& cls, const Fixture& record)
{
    const Bytes bytes = graphics::test::framed(cls, Header{}, record);
    CArchive ar(bytes, &PelmonClassRegistry(), "fixture");
    auto o = std::dynamic_pointer_cast<T>(ar.ReadObject());
    EXPECT_EQ(ar.remaining(), 0u);
    return o;
}

TEST(PelmonClickables, HotSpotRecordGivesTheFieldsTheClicksRead)
{
    const auto h = Load<CHot>("CHot", HotRecord());
    ASSERT_TRUE(h);
    Header{}.expect(*h);
    EXPECT_EQ(h->actionKind, 3);
    EXPECT_EQ(h->shapeRect, (CRect{10, 20, 110, 70}));
    EXPECT_EQ(h->popupRect, (CRect{5, 6, 305, 206}));
    EXPECT_EQ(h->pictureName, "a.grap");
    EXPECT_EQ(h->windowName, "b.wnd");
    EXPECT_EQ(h->program, "c.exe");
    EXPECT_EQ(h->command.text, "MAO 5.000 1.000");
    EXPECT_EQ(h->command.page, 2);
    EXPECT_EQ(h->command.blockKind, 7);
    EXPECT_EQ(h->operationChoice, 1) << "controller-command flag";
    EXPECT_EQ(h->command.code, "MAO");
    EXPECT_EQ(h->command.pageBlock, 9) << "module";
    EXPECT_EQ(h->keypad, (graphics::KeypadBlock{4, 5, 8, 2, 13})) << "station, page, module, kind, block";
    EXPECT_EQ(Bytes(h->command.CommandFrame().begin(), h->command.CommandFrame().end()), Buffer(35, 0x40));
    EXPECT_EQ(Bytes(h->command.ReleaseFrame().begin(), h->command.ReleaseFrame().end()), Buffer(19, 0x80));
    EXPECT_EQ(h->windowOpen, 0);
}

TEST(PelmonClickables, ButtonLoadsWithAndWithoutItsMarker)
{
    for (const bool marker : {true, false}) {
        SCOPED_TRACE(marker ? "with 20041207" : "without the marker");
        const auto b = Load<CQVButton>("CQVButton", ButtonRecord(marker));
        ASSERT_TRUE(b);
        EXPECT_EQ(b->actionKind, 6) << "the first int is the marker only when it is one";
        EXPECT_EQ(b->password, 1) << "identity flag";
        EXPECT_EQ(b->text, "按钮");
        EXPECT_EQ(b->windowName, "w.wnd");
        EXPECT_EQ(b->font.height, -16);
        EXPECT_EQ(b->command.text, "MDS 1");
        EXPECT_EQ(b->command.blockKind, 5);
        EXPECT_EQ(b->command.commandLength, 23);
        EXPECT_EQ(b->command.pageBlock, 2);
        EXPECT_EQ(b->confirm, 1);
        EXPECT_EQ(b->prompt, "确认?");
        EXPECT_EQ(b->keypad, (graphics::KeypadBlock{8, 10, 11, 3, 9}));
        EXPECT_EQ(b->colourLink, 1);
        EXPECT_EQ(b->colour1, 0x222222u);
        EXPECT_EQ(b->command.command[22], 23);
        EXPECT_EQ(b->lastDrawnState, -1);
        EXPECT_EQ(b->raised, 1);

        // The full paint: the stored face, or grey for a record that has none.
        RecordingContext dc;
        b->Draw(dc);
        EXPECT_TRUE(dc.hasFilled("rect 0,0 80,30", marker ? 0x00AA55 : graphics::kButtonGrey));
    }
}

TEST(PelmonClickables, BufferLengthsBeyondTheBuffersFailTheLoad)
{
    EXPECT_THROW(Load<CHot>("CHot", HotRecord(101, 19)), ArchiveError);
    EXPECT_THROW(Load<CHot>("CHot", HotRecord(35, -1)), ArchiveError);
    EXPECT_THROW(Load<CQVButton>("CQVButton", ButtonRecord(true, 101)), ArchiveError);
    const auto full = Load<CHot>("CHot", HotRecord(100, 0));
    ASSERT_TRUE(full);
    EXPECT_EQ(full->command.command[99], 0x40 + 99);
}

TEST(PelmonClickables, HitTestOnTheDeviceRectangleGrownByOne)
{
    const auto h = Load<CHot>("CHot", HotRecord());
    const auto b = Load<CQVButton>("CQVButton", ButtonRecord(true));
    ASSERT_TRUE(h && b);
    h->OffsetForPaste();
    EXPECT_EQ(h->deviceRect, (CRect{10, 20, 110, 70}));
    // The view converts the device rectangle to its zoom; the hit test uses that one: strictly
    // inside it grown by 1, so the edge hits and the edge + 1 misses.
    h->deviceRect = b->deviceRect = {100, 200, 180, 230};
    struct Case {
        int x, y;
        bool hits;
    };
    for (const Case& c : {Case{100, 200, true}, Case{180, 230, true}, Case{140, 215, true}, Case{99, 215, false},
                          Case{181, 215, false}, Case{140, 231, false}, Case{140, 199, false}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(b->HitTest(c.x, c.y), c.hits);
        EXPECT_EQ(h->HitTest(c.x, c.y), c.hits);
    }
}

TEST(PelmonClickables, HotSpotIsNeverVisible)
{
    test::Window w;
    auto h = Load<CHot>("CHot", HotRecord());
    h->typeCode = graphics::type_code::CHot;
    w.objects.push_back(h);
    RecordingContext paint;
    h->Draw(paint);
    EXPECT_TRUE(paint.calls.empty());
    EXPECT_TRUE(w.Tick().calls.empty());
}

TEST(PelmonClickables, ButtonRepaintsOnTheFirstTickAndOnChangesOnly)
{
    test::Window w;
    auto b = Load<CQVButton>("CQVButton", ButtonRecord(true));
    b->typeCode = graphics::type_code::CQVButton;
    b->pointKind = 4; // DI 1
    b->pointNumber = 1;
    b->colour0 = 0x111111;
    w.objects.push_back(b);
    EXPECT_TRUE(w.Tick().hasFilled("rect 0,0 80,30", 0x111111)) << "the first tick always repaints";
    EXPECT_TRUE(w.Tick().calls.empty());
    w.station.SetState(4, 1, 1);
    EXPECT_TRUE(w.Tick().hasFilled("rect 0,0 80,30", 0x222222));
    EXPECT_TRUE(w.Tick().calls.empty());

    // A value that is neither 0 nor 1: the stored face colour.
    b->digitalState = 2;
    RecordingContext dc;
    b->DrawDynamic(dc);
    EXPECT_TRUE(dc.hasFilled("rect 0,0 80,30", 0x00AA55));

    // Without the colour binding the tick leaves the button alone.
    b->colourLink = 0;
    w.station.SetState(4, 1, 0);
    EXPECT_TRUE(w.Tick().calls.empty());
}

TEST(PelmonCondPop, OpeningRule)
{
    struct Case {
        int previous, current, trigger, opened;
        bool opens;
    };
    for (const Case& c : {Case{0, 1, 1, 0, true}, Case{1, 0, 0, 0, true}, Case{1, 1, 1, 0, false},
                          Case{0, 1, 0, 0, false}, Case{0, 1, 1, 1, false}, Case{-1, 1, 1, 0, true}}) {
        SCOPED_TRACE(testing::Message() << c.previous << "->" << c.current << " trigger " << c.trigger << " opened "
                                        << c.opened);
        EXPECT_EQ(ShouldOpen(c.previous, c.current, c.trigger, c.opened), c.opens);
    }

    // Through the tick: 0 -> 1 opens; a second change while open does not; after the window closed
    // (the opened flag cleared by its index) the next change opens again.
    test::Window w;
    auto pop = std::make_shared<CCondPopDlg>();
    pop->typeCode = graphics::type_code::CCondPopDlg;
    pop->pointKind = 4;
    pop->pointNumber = 2;
    pop->condition = 1;
    pop->index = 12;
    w.objects.push_back(pop);
    std::string opened;
    const auto tick = [&](int state) {
        w.station.SetState(4, 2, state);
        EXPECT_TRUE(w.Tick().calls.empty()) << "the object itself draws nothing on the tick";
        const bool open = pop->ShouldOpen();
        if (open)
            pop->MarkOpened();
        opened += open ? 'O' : '.';
    };
    for (int state : {0, 1, 0, 1})
        tick(state);
    station::ClearWindowOpen(w.objects, 12);
    for (int state : {1, 0, 1})
        tick(state);
    EXPECT_EQ(opened, ".O.." "..O");
    EXPECT_EQ(station::PopupWindowTitle("报警一.wnd"), "报警一");
}

TEST(PelmonCondPop, RecordAsTheEditorWritesIt)
{
    Fixture f;
    f.i({10, 20, 110, 70}).i({100, 120, 500, 420}).s("\xb1\xa8\xbe\xaf\xd2\xbb.wnd").i({0x00FFFF, 1}); // 报警一.wnd
    const auto pop = Load<CCondPopDlg>("CCondPopDlg", f);
    ASSERT_TRUE(pop);
    Header{}.expect(*pop);
    EXPECT_EQ(pop->shapeRect, (CRect{10, 20, 110, 70}));
    EXPECT_EQ(pop->windowRect, (CRect{100, 120, 500, 420}));
    EXPECT_EQ(pop->windowName, "报警一.wnd");
    EXPECT_EQ(pop->frameColour, 0x00FFFFu);
    EXPECT_EQ(pop->condition, 1);
    EXPECT_EQ(pop->windowOpen, 0);
}

TEST(PelmonCondPop, FrameWithInvertedHandlesWhenSavedSelected)
{
    for (const int selected : {0, 1}) {
        CCondPopDlg pop;
        pop.shapeRect = {10, 20, 110, 70};
        pop.frameColour = 0x0000FF;
        pop.selected = selected;
        RecordingContext dc;
        pop.Draw(dc);
        ASSERT_FALSE(dc.calls.empty());
        EXPECT_EQ(dc.calls[0].text, "rect 10,20 110,70");
        EXPECT_EQ(dc.calls[0].pen.color, 0x0000FFu);
        EXPECT_EQ(dc.calls[0].brush.style, BS_NULL);
        std::vector<std::string> inverted;
        for (const auto& c : dc.calls)
            if (c.text.rfind("invert", 0) == 0)
                inverted.push_back(c.text);
        if (selected == 1)
            EXPECT_EQ(inverted, (std::vector<std::string>{"invert 5,15 10,20", "invert 110,15 115,20",
                                                          "invert 110,70 115,75", "invert 5,70 10,75"}));
        else
            EXPECT_TRUE(inverted.empty());
    }
}

} // namespace
} // namespace dcs::station::pelmonb::clickables_test
