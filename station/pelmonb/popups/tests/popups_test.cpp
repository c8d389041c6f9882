// PelmonB's pop-up windows A and B through their real widgets, on window files written to a
// temporary picture folder, the sample points and the command road's fakes: the block-bit
// look-ups, what each window refreshes, the colour under a value display, the first refresh,
// the operator's clicks in window B (rights, pressed frames, the one nested window, the release
// of a held press, the right click, outline shapes that the pointer never moves), the close
// protocol, bad window files, and the value displays coming back on line after their station was
// off.
#include "station/pelmonb/popups/popup_action_dlg.h"
#include "station/pelmonb/popups/popup_ticks.h"
#include "station/pelmonb/popups/popup_view_dlg.h"

#include "graphics/model/bmp_image.h"
#include "graphics/model/picture_file.h"
#include "graphics/model/rect_shape.h"
#include "graphics/model/type_codes.h"
#include "platform/file/file.h"
#include "station/commands/tests/road_fakes.h"
#include "station/objects/testing/off_line_displays.h"
#include "station/objects/testing/off_line_marks.h"
#include "station/objects/testing/station_fixture.h"
#include "station/pelmonb/objects/clock.h"
#include "station/pelmonb/objects/data.h"
#include "station/pelmonb/objects/hot_spot.h"
#include "station/pelmonb/objects/my_bitmap.h"
#include "station/pelmonb/objects/qv_button.h"
#include "station/pelmonb/objects/solid_rect.h"
#include "station/pelmonb/objects/switch.h"
#include "station/pelmonb/objects/text.h"
#include "station/pelmonb/dialogs/point_info_dlg.h"
#include "station/pelmonb/objects/testing/outline_sample.h"
#include "station/ui/testing/modal_script.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <sstream>

namespace dcs::station::pelmonb {
namespace {

namespace code = graphics::type_code;
namespace action = graphics::action;
using commands::testing::CountingClock;
using commands::testing::RecordingLink;

constexpr Color kRed = Rgb(255, 0, 0);
constexpr Color kGreen = Rgb(0, 160, 0);

// Every object belongs to station 1, and with the default kind and number it is bound to analog
// point 1. A test that cares about the value sets that point in the fixture.
template <class T>
std::shared_ptr<T> Make(int typeCode, int index, int kind = 0, int number = 1)
{
    auto o = std::make_shared<T>();
    o->typeCode = typeCode;
    o->index = index;
    o->station = 1;
    o->pointKind = kind;
    o->pointNumber = number;
    o->pointName = "OBJ" + std::to_string(index);
    return o;
}

// The text origin is the top left corner of a 60 by 20 rectangle, so Data(2, 0, 1, 20, 20) covers
// 20,20 to 80,40. It is transparent, so the colour under the origin decides its background.
std::shared_ptr<CData> Data(int index, int kind, int number, int x, int y)
{
    auto d = Make<CData>(code::CData, index, kind, number);
    d->textOrigin = {x, y};
    d->shapeRect = d->position = {x, y, x + 60, y + 20};
    d->valueFormat = "%5.1f";
    d->textColour = Rgb(0, 0, 255);
    d->transparent = 1;
    return d;
}

// The static look makes its pixels predictable: border and fill have one colour, so any pixel
// inside the rectangle can be compared with it.
std::shared_ptr<CSolidRect> Area(int index, const CRect& r, Color colour)
{
    auto a = Make<CSolidRect>(code::CSolidRect, index);
    a->shapeRect = a->position = a->moveOrigin = r;
    a->fillColour = a->borderColour = colour;
    a->linkKind = -1; // unlinked: its static look
    return a;
}

// Only the action kind is set here. A button that opens a window or sends a command gets its
// window name or command from the caller.
std::shared_ptr<CQVButton> Button(int index, int kind, const CRect& r)
{
    auto b = Make<CQVButton>(code::CQVButton, index);
    b->actionKind = kind;
    b->shapeRect = b->position = r;
    b->text = "按钮" + std::to_string(index);
    return b;
}

std::shared_ptr<CHot> Hot(int index, int kind, const CRect& r)
{
    auto h = Make<CHot>(code::CHot, index);
    h->actionKind = kind;
    h->shapeRect = h->position = r;
    return h;
}

// Members are destroyed in reverse order, so the services go before the station, link, clock and
// log they were built from, and the log goes before the text stream it points at. Keep that order
// when adding members. Tests change the station's rights, tables and points after the services
// exist, and the windows see these changes.
struct PelmonPopupCase : ::testing::Test {
    station::test::PointFixture fixture;
    std::unique_ptr<PelmonStation> pelmon = std::make_unique<PelmonStation>();
    // A fixed start, 20000 days after the clock's epoch, keeps the run independent of the real
    // time.
    CountingClock clock{std::chrono::system_clock::time_point{} + std::chrono::hours(24 * 20000)};
    RecordingLink link;
    std::ostringstream logText;
    StreamLog log{&logText};
    std::filesystem::path home;
    std::unique_ptr<PelmonPopupServices> services;

    PelmonPopupCase()
    {
        // mkdtemp writes the unique suffix into this array, so it must be writable and end in the
        // six X characters. Each test gets a folder of its own.
        char pattern[] = "/tmp/pelmon_popup_XXXXXX";
        home = mkdtemp(pattern);
        std::filesystem::create_directories(home / "Project" / "Graph");
        std::filesystem::create_directories(home / "HisData" / "SysEvent");
        // The tables are copied once, here. Later changes to the fixture's tables do not reach the
        // station; tests that need other table contents edit pelmon->state.tables.
        pelmon->state.tables = *fixture.tables;
        auto& tables = pelmon->state.tables;
        tables.baseAddress = "127.0.0.0";
        tables.networkAOctet = 0;
        tables.networkBOctet = 1;
        for (int n : {1, 3}) {
            auto& r = tables.statusRecords[static_cast<std::size_t>(n)];
            r.online = 1;
            r.addressNumber = n;
            r.networkAUp = r.networkBUp = 1;
        }
        // High enough for the buttons to act; the refusal case lowers it to 1.
        pelmon->CurrentUserRights = 3;
        pelmon->currentUser = "张工";
        link.clock = &clock;
        link.Accept("127.0.0.3", 6303);
        services = std::make_unique<PelmonPopupServices>(
            PelmonPopupServices{*pelmon, home, PelmonCommandServices{link, clock, log}});
        SyncPoints();
    }
    // The body runs after the test's local windows are gone, so none of them still uses the folder
    // when it is removed.
    ~PelmonPopupCase() override { std::filesystem::remove_all(home); }

    // The live values as the fixture has them now.
    void SyncPoints() { pelmon->state.points = fixture.points; }

    // The window reads its own objects back from this file. Changing the originals afterwards has
    // no effect, so tests inspect Objects(), whose positions follow the order of this list and not
    // the objects' index fields.
    void WriteWindow(const std::string& name, const graphics::DrawObjectList& objects)
    {
        writeFileAtomic(home / "Project" / "Graph" / name, graphics::StorePicture({}, objects));
    }
    // There is no parent widget, so the returned pointer is the sole owner and resetting it
    // deletes the window. Create() must run before the window has objects and timers to look at.
    // The event loop has not run on return, so no timer has fired yet.
    std::unique_ptr<CPopupActionDlg> OpenB(const std::string& name, int tag = 9)
    {
        auto w = std::make_unique<CPopupActionDlg>(nullptr, home / "Project" / "Graph", name, CRect{100, 100, 360, 260},
                                                   tag, *services);
        w->Create();
        return w;
    }
    std::unique_ptr<CPopupViewDlg> OpenA(const std::string& name, int tag = 9)
    {
        auto w = std::make_unique<CPopupViewDlg>(nullptr, home / "Project" / "Graph", name, CRect{100, 100, 360, 260},
                                                 tag, *services);
        w->Create();
        return w;
    }
    // A button carrying the "MAO" command of station 3 with its "HAO" frame.
    std::shared_ptr<CQVButton> MaoButton(int index, const CRect& r)
    {
        // The command comes from the command road's sample button and only its code is replaced,
        // so the frames have the layout that road expects.
        auto b = Button(index, action::Command, r);
        b->command = commands::testing::MaoButton().command;
        b->command.code = "MAO";
        return b;
    }
    // The three-letter code sits in bytes 4 to 6 of a frame, behind a four-byte head. The order is
    // the order of sending, which lets a test tell a press from its release.
    std::vector<std::string> SentCodes(std::uint16_t port = 6303) const
    {
        std::vector<std::string> codes;
        for (const auto& s : link.SentTo(port))
            codes.emplace_back(s.bytes.begin() + 4, s.bytes.begin() + 7);
        return codes;
    }
};

TEST(PelmonPopupBits, TheViewsLookUpAndWindowAsDeviceTableOnly)
{
    auto tables = std::make_unique<StationTables>();
    tables->PresetBlockTables();
    // Appends at the table's current count and then raises it, so entries stay dense from 0 and
    // the count always covers them.
    auto put = [&](int kind, int station, int block, std::int32_t value) {
        auto& t = tables->blockTables[static_cast<std::size_t>(kind)];
        t.entries[static_cast<std::size_t>(t.count++)] = {station, block, kind, value};
    };
    // The stored value 0b0100 and the block number 8 = 0b1000 disagree on bits 2 and 3. Each
    // answer therefore tells whether the table's value or the number itself was read.
    put(0, 1, 8, 0b0100); // a device block
    put(2, 1, 8, 0b0100); // a PID block of the same number
    struct Case {
        int kind, block, bit, view, windowA;
    } cases[] = {
        {0, 8, 2, 1, 1},  // found in the Device table: its value's bit
        {0, 8, 3, 0, 0},
        {2, 8, 2, 1, 0},  // window A does not look beyond the Device table: 8 has no bit 2
        {2, 8, 3, 0, 1},  // ... but bit 3
        {0, 12, 2, 1, 1}, // not found: the bit of the block number 12 = 0b1100
        {0, 12, 0, 0, 0},
        {0, 8, 32, 0, 0}, // no such bit
        {0, 12, -1, 0, 0},
    };
    // Both look-ups run on the same row, so a row with different expectations, such as kind 2,
    // shows where window A and the view part ways.
    for (const auto& c : cases) {
        EXPECT_EQ(PelmonBlockBit(*tables, 1, c.kind, c.block, c.bit), c.view) << c.kind << "/" << c.block << "/" << c.bit;
        EXPECT_EQ(DeviceTableBit(*tables, 1, c.kind, c.block, c.bit), c.windowA) << c.kind << "/" << c.block << "/" << c.bit;
    }
}

TEST_F(PelmonPopupCase, WindowAOnlyDisplays)
{
    // A transparent value display on a green area; a packed shape on a PID block's bit; a shape
    // bound to an analog point with an unacknowledged alarm.
    auto packed = Area(3, {150, 10, 200, 40}, kRed);
    // This shape names block 8 of table 2, which is entered below with bit 2 set. Window B finds
    // it and shows 1; window A falls back on the number 8 and shows 0.
    packed->linkKind = 3;
    packed->packedStation = 1;
    packed->packedType = 2;
    packed->packedBlock = 8;
    packed->packedBit = 2;
    auto banded = Area(4, {150, 60, 200, 90}, kRed);
    banded->linkKind = 0;
    banded->fillRangeOn = 1;
    banded->pointKind = 0;
    banded->pointNumber = 1;
    auto data = Data(2, 0, 1, 20, 20);
    data->goodFlag = 0;
    // The green area comes first, so it is drawn under the value display, whose 20,20 to 80,40
    // lies wholly inside it. Moving it behind the display in the list would change the colour
    // found under the text.
    WriteWindow("A.wnd", {Area(1, {0, 0, 120, 60}, kGreen), data, packed, banded});
    auto& pid = pelmon->state.tables.blockTables[2];
    pid.entries[static_cast<std::size_t>(pid.count++)] = {1, 8, 2, 0b0100};
    fixture.SetValue(0, 1, 12.5);
    fixture.SetAcknowledged(0, 1, 0);
    // Without this copy the windows would still show the values the points had when the fixture
    // was built.
    SyncPoints();

    auto a = OpenA("A.wnd");
    EXPECT_EQ(a->property("dialogTemplate").toInt(), kPopupViewTemplate);
    EXPECT_EQ(a->windowTitle(), "A");
    EXPECT_EQ(a->pos(), QPoint(100, 100));
    EXPECT_EQ(a->size(), QSize(260, 160)) << "the position rectangle is the client area";
    EXPECT_EQ(a->TimerPeriod(2), 500);
    EXPECT_EQ(a->TimerPeriod(1), 0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(a.get()));
    // The tick is called directly, so the checks below do not depend on the 500 ms timer.
    a->OnTimer(2);

    const auto& shown = dynamic_cast<CData&>(*a->Objects()[1]);
    EXPECT_EQ(shown.value, 12.5f);
    EXPECT_EQ(shown.backColour, kGreen) << "the colour under its text origin";
    EXPECT_EQ(a->Canvas().PixelAt(shown.shapeRect.right - 2, shown.shapeRect.bottom - 2), kGreen)
        << "erased in the area's colour, not the window's";
    EXPECT_EQ(shown.goodFlag, 0) << "no preset of the good flag";
    EXPECT_EQ(dynamic_cast<CSolidRect&>(*a->Objects()[2]).digitalState, 0) << "bit 2 of block number 8";
    EXPECT_EQ(dynamic_cast<CSolidRect&>(*a->Objects()[3]).alarmAcknowledged, 1) << "not refreshed in window A";

    // Clicks and double clicks do nothing: no box, no command, no face changes.
    {
        // The script gets no answers, because no box is expected; one that did open would leave
        // its message in the list.
        ui::test::ModalScript script;
        QTest::mouseClick(a.get(), Qt::LeftButton, {}, QPoint(30, 30));
        QTest::mouseDClick(a.get(), Qt::LeftButton, {}, QPoint(30, 30));
        QTest::mouseClick(a.get(), Qt::RightButton, {}, QPoint(30, 30));
        EXPECT_TRUE(script.messages.empty());
    }
    EXPECT_TRUE(link.sent.empty());

    // Window B refreshes the same picture as the view does.
    auto b = OpenB("A.wnd");
    // This is the same file and the same live values as for window A, so the differences below
    // come from the window class alone.
    b->OnTimer(2);
    EXPECT_EQ(dynamic_cast<CSolidRect&>(*b->Objects()[2]).digitalState, 1) << "the PID block's bit 2";
    EXPECT_EQ(dynamic_cast<CSolidRect&>(*b->Objects()[3]).alarmAcknowledged, 0);
    EXPECT_EQ(dynamic_cast<CData&>(*b->Objects()[1]).backColour, kGreen);
}

// Both windows give their objects the colour they show under their picture and the layout's
// design extent: a transparent value display and clock stored without a background colour of
// their own (black) show red text on the window's colour, never a black box, and their fonts take
// the width of the picture views.
TEST_F(PelmonPopupCase, BothWindowsGiveTheirObjectsTheirBackgroundAndTheDesignExtent)
{
    // Must be set before the windows open, since they hand it to their objects. With a font height
    // of 20 it gives 20 x 1000 / 800 = 25, and 0.3 x 25 = 7.5 is cut to the width 7 expected at
    // the end.
    services->designExtent = {1000, 800};
    auto value = Data(1, 0, 1, 20, 20);
    auto clock = Make<CClock>(code::CClock, 2);
    clock->shapeRect = clock->position = {20, 80, 30, 90};
    clock->format = "%H:%M:%S";
    for (auto* font : {&value->font, &clock->font}) {
        font->height = -20;
        font->faceName = "宋体";
    }
    value->textColour = clock->secondColour = kRed;
    value->transparent = clock->transparent = 1;
    value->backColour = clock->backColour = 0;
    WriteWindow("texts.wnd", {value, clock});
    fixture.SetValue(0, 1, 12.5);
    SyncPoints();
    // An ASSERT leaves only this lambda, so a failure in window A does not keep window B from
    // being checked.
    auto check = [&](const char* which, PelmonPopupWindow& w) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w)) << which;
        // Several ticks, so that drawing over an earlier frame is covered as well as the first
        // drawing.
        for (int i = 0; i < 3; ++i)
            w.OnTimer(2);
        const QColor window = w.palette().window().color();
        for (const auto& o : w.Objects()) {
            auto* v = dynamic_cast<PelmonObject*>(o.get());
            ASSERT_TRUE(v);
            EXPECT_EQ(v->designExtent, (CPoint{1000, 800})) << which;
            const CRect r = o->typeCode == code::CData ? dynamic_cast<CData&>(*o).shapeRect
                                                       : dynamic_cast<CClock&>(*o).shapeRect;
            // An empty or very narrow rectangle would make the pixel loop below pass without
            // looking at anything.
            ASSERT_GT(r.right - r.left, 4) << which;
            int ink = 0; // pixels of the red text
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x) {
                    const Color c = w.Canvas().PixelAt(x, y);
                    // Red text blended into a grey window raises red and lowers green and blue
                    // equally. On a grey of 240, a half-covered pixel is about 247, 120, 120 and
                    // passes both checks; a black box would fail here with red 0.
                    ASSERT_GE(static_cast<int>(c & 0xFF), window.red()) << which << " at " << x << ", " << y;
                    ASSERT_EQ((c >> 8) & 0xFF, (c >> 16) & 0xFF) << which << " at " << x << ", " << y;
                    // Counts only strongly red pixels, so the pale edges of the letters do not
                    // count as text.
                    ink += (c & 0xFF) > 200 && ((c >> 8) & 0xFF) < 100 ? 1 : 0;
                }
            EXPECT_GT(ink, 0) << which << ": the text is drawn";
        }
        // trunc(0.3 x (20 x 1000 / 800)).
        EXPECT_EQ(dynamic_cast<CData&>(*w.Objects()[0]).font.width, 7) << which;
        EXPECT_EQ(dynamic_cast<CClock&>(*w.Objects()[1]).font.width, 7) << which;
    };
    auto a = OpenA("texts.wnd");
    check("window A", *a);
    auto b = OpenB("texts.wnd");
    check("window B", *b);
}

// The windows do not tick bitmaps: one whose state pictures are on, or that moves with its point,
// shows the picture it carries at its own rectangle, as the engineer drew it.
TEST_F(PelmonPopupCase, BitmapsShowTheirOwnPictureWhereTheyWereDrawn)
{
    // The 16 pixels are the full 4 by 4 picture. One plain colour makes any scaling to the
    // object's rectangle harmless to the comparison.
    RgbImage green;
    green.width = green.height = 4;
    green.pixels.assign(16, kGreen);
    const Bytes image = graphics::EncodeBmp(green);
    const auto bitmap = [&](int index, const CRect& r) {
        auto b = Make<CMyBitmap>(code::CMyBitmap, index);
        b->shapeRect = b->position = b->baseRect = r;
        b->TakeImage(image);
        return b;
    };
    auto states = bitmap(1, {20, 20, 60, 60});
    states->linkKind = graphics::bitmap_link::Digital;
    states->stateSwitchFlag = 1;
    // No files with these names are written to the folder. Only the picture carried in the object
    // can give the green that is checked.
    states->stateBitmaps[0] = "on.bmp";
    states->stateBitmaps[1] = "off.bmp";
    auto moving = bitmap(2, {100, 20, 140, 60});
    moving->linkKind = graphics::bitmap_link::Analog;
    moving->moveFlag = 1;
    moving->moveMinimum = 50;
    moving->moveMaximum = 100;
    moving->moveDistance = 80;
    WriteWindow("pictures.wnd", {states, moving});
    SyncPoints();
    const auto check = [&](const char* which, PelmonPopupWindow& w) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w)) << which;
        for (int i = 0; i < 3; ++i)
            w.OnTimer(2);
        // Paints at once, so the canvas read next holds the state after the ticks and not an
        // earlier one.
        w.repaint();
        // The two points are the centres of the rectangles as drawn, 20..60 and 100..140 across,
        // so a bitmap that had been shifted or had lost its picture would show there.
        for (const CPoint at : {CPoint{40, 40}, CPoint{120, 40}})
            EXPECT_EQ(w.Canvas().PixelAt(at.x, at.y), kGreen) << which << " at " << at.x << ", " << at.y;
    };
    auto a = OpenA("pictures.wnd");
    check("window A", *a);
    auto b = OpenB("pictures.wnd");
    check("window B", *b);
}

// Both windows read the colour under a value display or switch from their canvas: once the
// display has drawn, that is not its own box or text, so a shorter text back on line leaves none of
// the longer one behind; labels beside the value and the switch, which the long texts covered, are
// the window's picture again.
TEST_F(PelmonPopupCase, BackOnLineTheDisplaysLeaveNothingOfTheirOffLineTextsAndGiveTheirAreaBack)
{
    using station::test::OpaqueLabel;
    for (const bool labels : {false, true}) {
        SCOPED_TRACE(labels ? "labels under the off-line texts" : "a green area alone");
        // A data value of AI 1 on a black box and a switch of DI 2 on its state's box, both of
        // station 1, whose caption and point name (shown off line) are far longer than the value
        // and the state.
        auto value = Make<CData>(code::CData, 2);
        station::test::SetLongOffLineValue(*value, {20, 20}, 1);
        auto state = Make<CSwitch>(code::CSwitch, 3);
        station::test::SetLongOffLineSwitch(*state, {20, 60}, 2);
        graphics::DrawObjectList objects{Area(1, {0, 0, 250, 100}, kGreen), value, state};
        if (labels) {
            objects.push_back(OpaqueLabel<CText>({100, 20}, kGreen, 0x404040));
            objects.push_back(OpaqueLabel<CText>({80, 60}, kGreen, 0x404040));
        }
        // Each pass overwrites the same file; the windows are opened afterwards and read the new
        // contents.
        WriteWindow("泵.wnd", objects);
        fixture.SetValue(0, 1, 12.5);
        SyncPoints();
        // A reference to the station's own record, so a change made through it is what the windows
        // read at their next tick.
        std::int32_t& online = pelmon->state.tables.statusRecords[1].online;
        auto check = [&](const char* window, auto open) {
            const auto marks = station::test::MarksOfTheOffLineTexts(online, open, [](auto& w) { w.OnTimer(2); });
            // Off line, the long texts must first have left marks outside the normal picture.
            // Otherwise finding none after the return would prove nothing.
            ASSERT_GT(marks.offLine.count, 0) << window;
            EXPECT_EQ(marks.left.count, 0) << window << ": from " << marks.left.x << "," << marks.left.y;
        };
        check("window A", [&] { return OpenA("泵.wnd"); });
        check("window B", [&] { return OpenB("泵.wnd"); });
    }
}

TEST_F(PelmonPopupCase, WindowBRefreshesFirstAfterTenMilliseconds)
{
    WriteWindow("B.wnd", {Data(1, 0, 1, 20, 20)});
    fixture.SetValue(0, 1, 31.5);
    SyncPoints();
    auto b = OpenB("B.wnd");
    EXPECT_EQ(b->property("dialogTemplate").toInt(), kPopupActionTemplate);
    EXPECT_EQ(b->TimerPeriod(1), 10);
    EXPECT_EQ(b->TimerPeriod(2), 500);
    EXPECT_EQ(b->TickCount(), 0);
    // Waiting runs the event loop, which is what lets the timers fire. The condition stops it at
    // the first tick, well before the 500 ms timer is due.
    ASSERT_TRUE(QTest::qWaitFor([&] { return b->TickCount() > 0; }, 5000));
    EXPECT_EQ(b->TimerPeriod(1), 0) << "timer 1 fires once";
    EXPECT_EQ(b->TimerPeriod(2), 500);
    EXPECT_EQ(b->TickCount(), 1) << "the first tick was timer 1's, not the 500 ms one";
    EXPECT_EQ(dynamic_cast<CData&>(*b->Objects()[0]).value, 31.5f);
}

TEST_F(PelmonPopupCase, ALevelOneOperatorIsRefusedOnEveryButton)
{
    WriteWindow("cmd.wnd", {Button(1, action::Picture, {20, 20, 100, 50}), MaoButton(2, {20, 60, 100, 90}),
                            Button(3, action::Window, {20, 100, 100, 130})});
    pelmon->CurrentUserRights = 1;
    auto b = OpenB("cmd.wnd");
    ui::test::ModalScript script;
    // One answer for each expected box: three single presses and one double click.
    script.Ok().Ok().Ok().Ok();
    // The presses hit the middle of the three stacked buttons, at 20..50, 60..90 and 100..130.
    for (int y : {30, 70, 110})
        b->OnLButtonDown(50, y);
    b->OnLButtonDblClk(50, 70);
    EXPECT_EQ(script.messages, std::vector<std::string>(4, "权限不够，不能操作!"));
    for (const auto& o : b->Objects())
        EXPECT_EQ(dynamic_cast<CQVButton&>(*o).pressed, 0) << "the rights come first";
    EXPECT_EQ(b->NestedCount(), 0);
    EXPECT_TRUE(link.sent.empty());
}

TEST_F(PelmonPopupCase, OneNestedWindowAWhoseCloseReArmsItsOpeners)
{
    WriteWindow("inner.wnd", {Data(1, 0, 1, 10, 10)});
    auto opener = Button(4, action::Window, {20, 20, 100, 50});
    opener->windowName = "inner.wnd";
    opener->popupRect = {400, 300, 500, 380};
    auto hot = Hot(5, action::Window, {20, 60, 100, 90});
    hot->windowName = "inner.wnd";
    WriteWindow("outer.wnd", {opener, hot});
    auto b = OpenB("outer.wnd");
    b->OnLButtonDown(50, 30);
    CPopupViewDlg* a = b->Nested();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(b->NestedCount(), 1);
    EXPECT_EQ(a->windowTitle(), "inner");
    EXPECT_EQ(a->pos(), QPoint(400, 300));
    // The nested window's tag is the index of the object that opened it, here 4 for the button and
    // later 5 for the hot spot.
    EXPECT_EQ(a->Tag(), 4);
    EXPECT_EQ(a->Objects().size(), 1u) << "read from the program's picture folder";
    // These refer to the objects in window B's live list, so later changes show through them
    // without another look-up. They hold as long as window B keeps that list.
    auto& buttonFlag = dynamic_cast<CQVButton&>(*b->Objects()[0]).windowOpen;
    auto& hotFlag = dynamic_cast<CHot&>(*b->Objects()[1]).windowOpen;
    EXPECT_EQ(buttonFlag, 1);
    EXPECT_EQ(dynamic_cast<CQVButton&>(*b->Objects()[0]).pressed, 1);
    {
        ui::test::ModalScript script;
        script.Ok();
        b->OnLButtonDown(50, 70);
        EXPECT_EQ(script.messages, std::vector<std::string>{kOneNestedWindow});
        EXPECT_EQ(hotFlag, 0);
        EXPECT_EQ(b->Nested(), a);
    }
    // QPointer turns null when the window is deleted but does not own it, so it can witness the
    // deletion safely.
    QPointer<CPopupViewDlg> watch = a;
    a->close();
    EXPECT_EQ(b->NestedCount(), 1) << "the notice is posted";
    // The notice arrives only when the event loop runs. Until then window B still counts the
    // closed window, and it clears the opener's flag when it handles the notice.
    ASSERT_TRUE(QTest::qWaitFor([&] { return b->NestedCount() == 0; }, 5000));
    EXPECT_EQ(buttonFlag, 0);
    EXPECT_EQ(b->Nested(), nullptr);
    EXPECT_TRUE(watch.isNull()) << "window B deleted window A";

    b->OnLButtonDown(50, 70);
    ASSERT_NE(b->Nested(), nullptr) << "the hot spot opens the next one";
    EXPECT_EQ(hotFlag, 1);
    EXPECT_EQ(b->Nested()->Tag(), 5);
    watch = b->Nested();
    b->close();
    // Checked with no event loop run in between, so the nested window must be gone by the time
    // close() returns, unlike the posted notice above.
    EXPECT_TRUE(watch.isNull()) << "closing window B closes its window A";
}

TEST_F(PelmonPopupCase, PressedFramesStayUntilAPressElsewhere)
{
    WriteWindow("frames.wnd", {Button(1, action::Picture, {20, 20, 100, 50}), Button(2, action::Program, {20, 60, 100, 90}),
                               Button(3, action::Silence, {20, 100, 100, 130})});
    auto b = OpenB("frames.wnd");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(b.get()));
    // Reads the flag afresh at each call from the window's own objects.
    auto pressed = [&](std::size_t i) { return dynamic_cast<CQVButton&>(*b->Objects()[i]).pressed; };
    b->OnLButtonDown(50, 30);
    b->OnLButtonUp(50, 30);
    EXPECT_EQ(pressed(0), 1) << "the release leaves the frame";
    // The pressed flag alone does not prove the drawing, so the window is painted now and a pixel
    // on the first button's left edge, halfway down, is read.
    b->repaint();
    EXPECT_EQ(b->Canvas().PixelAt(20, 35), kRed) << "the red frame on its left edge";
    b->OnLButtonDown(50, 70);
    EXPECT_EQ(pressed(0), 0);
    EXPECT_EQ(pressed(1), 1);
    b->OnLButtonDown(50, 110);
    EXPECT_EQ(pressed(1), 0);
    EXPECT_EQ(pressed(2), 0) << "kind 5 shows no frame";
    b->repaint();
    EXPECT_NE(b->Canvas().PixelAt(20, 35), kRed);
}

TEST_F(PelmonPopupCase, LeavingAHeldButtonReleasesIt)
{
    WriteWindow("mao.wnd", {MaoButton(1, {20, 20, 100, 50})});
    auto b = OpenB("mao.wnd");
    b->OnLButtonDown(50, 30);
    // One press sends two frames. The release sends the HAO frame once more, so the last code in
    // the list tells that the button was let go.
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"MAO", "HAO"})) << "the press and its second frame";
    EXPECT_EQ(b->TimerPeriod(3), 500) << "held: repeated every 500 ms";
    // 60,40 is still inside 20..100 by 20..50, while 200,140 below is outside it. Only crossing
    // the border counts as a release.
    b->OnMouseMove(60, 40);
    EXPECT_EQ(link.SentTo(6303).size(), 2u) << "still on the button";
    b->OnMouseMove(200, 140);
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"MAO", "HAO", "HAO"})) << "released: its buffer 2";
    EXPECT_EQ(b->TimerPeriod(3), 0);
    // A second move outside must stay silent, since the hold and its timer ended with the first
    // one.
    b->OnMouseMove(210, 150);
    EXPECT_EQ(link.SentTo(6303).size(), 3u) << "released once";
}

// Opening window B and moving the pointer over it refresh every object's device rectangle; the
// outline shapes keep their picture rectangles.
TEST_F(PelmonPopupCase, OutlineShapesStayWhereTheWindowPutsThem)
{
    WriteWindow("shapes.wnd", test::OutlineShapes(10, 10));
    auto b = OpenB("shapes.wnd");
    // Repeated moves, so a small shift at each refresh would add up. The pointer at height 150 is
    // below all the shapes, which end at 50.
    for (int i = 0; i < 4; ++i)
        b->OnMouseMove(250, 150);
    ASSERT_EQ(b->Objects().size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        const auto& shape = dynamic_cast<const graphics::RectShape&>(*b->Objects()[i]);
        // Shapes 50 wide stand 60 apart: the third, i = 2, runs from 130 to 180.
        const int left = 10 + 60 * static_cast<int>(i);
        EXPECT_EQ(shape.shapeRect, (CRect{left, 10, left + 50, 50})) << i;
        EXPECT_EQ(shape.position, shape.shapeRect) << i;
    }
}

TEST_F(PelmonPopupCase, TimerThreeWaitsForAnOpenBox)
{
    WriteWindow("mao.wnd", {MaoButton(1, {20, 20, 100, 50}), Data(2, 0, 1, 20, 100)});
    auto b = OpenB("mao.wnd");
    b->OnLButtonDown(50, 30);
    ASSERT_EQ(link.SentTo(6303).size(), 2u);
    // Each tick of a held button sends both frames again, so the count goes 2, 4 and, after the
    // box, 6.
    b->OnTimer(3);
    EXPECT_EQ(link.SentTo(6303).size(), 4u) << "a repeat";
    ui::test::ModalScript script;
    // This runs while the point information is open, inside the right click. The ticks therefore
    // arrive at the moment when a repeat must hold back, and the reject lets the click return.
    script.Then([&](QWidget& d) {
        b->OnTimer(3);
        b->OnTimer(3);
        static_cast<QDialog&>(d).reject();
    });
    b->OnRButtonDown(30, 105);
    // No answers left means the box did open. Otherwise the unchanged frame count would prove
    // nothing about waiting.
    EXPECT_EQ(script.Left(), 0u);
    EXPECT_EQ(link.SentTo(6303).size(), 4u) << "no repeat behind the point information";
    b->OnTimer(3);
    EXPECT_EQ(link.SentTo(6303).size(), 6u);
}

TEST_F(PelmonPopupCase, RightClickShowsEachPointUnderItUntilCancel)
{
    auto sw = Make<CSwitch>(code::CSwitch, 2, 4, 2);
    sw->textOrigin = {30, 25};
    // Overlaps the value display's 20..80 by 20..40, so the click at 40,30 lies on both objects.
    sw->shapeRect = sw->position = {30, 25, 90, 45};
    WriteWindow("info.wnd", {Data(1, 0, 1, 20, 20), sw});
    // The records match the objects by station and point number. The different alarm levels, 0 and
    // 1, make the two boxes tell apart by their texts.
    auto ai = std::make_shared<CDataAI>();
    ai->m_station = 1;
    ai->m_pointNumber = 1;
    ai->m_tag = "AI-1";
    ai->m_alarmLevel = 0;
    pelmon->state.database.listDataAI.AddTail(ai);
    auto di = std::make_shared<CDataDI>();
    di->m_station = 1;
    di->m_pointNumber = 2;
    di->m_alarmLevel = 1;
    pelmon->state.database.listDataDI.AddTail(di);
    auto b = OpenB("info.wnd");
    for (bool cancelFirst : {false, true}) {
        ui::test::ModalScript script;
        std::vector<std::string> types;
        // The inner function copies ok, because the parameter is gone when the box opens. It keeps
        // a reference to types, which outlives the click.
        auto answer = [&types](bool ok) {
            return [&types, ok](QWidget& d) {
                auto& info = dynamic_cast<CPointInfoDlg&>(d);
                types.push_back(info.ControlText(kDataTypeId).toStdString() + "/" +
                                info.ControlText(kAlarmLevelId).toStdString());
                ok ? info.accept() : info.reject();
            };
        };
        script.Then(answer(!cancelFirst)).Then(answer(true));
        b->OnRButtonDown(40, 30);
        if (cancelFirst)
            EXPECT_EQ(types, std::vector<std::string>{"模入量/普通"}) << "Cancel ends the walk";
        else
            EXPECT_EQ(types, (std::vector<std::string>{"模入量/普通", "开入量/次急"})) << "list order";
    }
}

TEST_F(PelmonPopupCase, CloseTellsTheOwnerAfterwardsWithTheTag)
{
    auto data = Data(1, 0, 1, 10, 10);
    WriteWindow("twice.wnd", {data, Data(2, 0, 1, 10, 40)});
    auto b = OpenB("twice.wnd", 33);
    QSignalSpy closed(b.get(), &CPopupActionDlg::PopupClosed);
    // Weak pointers let the test see the window's objects without keeping them alive. After the
    // reset, any that had not expired would show another owner.
    std::vector<std::weak_ptr<graphics::CDraw>> held;
    for (const auto& o : b->Objects())
        held.push_back(o);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(b.get()));
    QTest::keyClick(b.get(), Qt::Key_Return);
    EXPECT_TRUE(b->isVisible()) << "Return does not close it";
    b->close();
    EXPECT_EQ(closed.count(), 0) << "posted, not sent";
    // wait() runs the event loop until the posted notice is delivered; a plain count would still
    // read 0.
    ASSERT_TRUE(closed.wait(5000));
    ASSERT_EQ(closed.count(), 1);
    EXPECT_EQ(closed.at(0).at(0).toInt(), 33);
    EXPECT_EQ(closed.at(0).at(1).value<CPopupActionDlg*>(), b.get());
    b.reset();
    for (const auto& h : held)
        EXPECT_TRUE(h.expired());

    // A window deleted right after its close says nothing.
    auto gone = OpenB("twice.wnd", 34);
    QSignalSpy silent(gone.get(), &CPopupActionDlg::PopupClosed);
    gone->close();
    // The window goes before the event loop runs, so its posted notice must go with it. An owner
    // must not get a pointer to a deleted window.
    gone.reset();
    // Gives a notice that was wrongly left behind the chance to arrive before the count is read.
    QTest::qWait(50);
    EXPECT_EQ(silent.count(), 0);
}

TEST_F(PelmonPopupCase, RepeatedListEntriesAreDroppedOnce)
{
    WriteWindow("one.wnd", {Data(1, 0, 1, 10, 10), Data(2, 0, 1, 10, 40)});
    auto b = OpenB("one.wnd");
    // A list that holds an object twice (as a damaged program could leave it).
    auto& list = const_cast<graphics::DrawObjectList&>(b->Objects());
    const auto first = list[0];
    list.push_back(first);
    list.push_back(list[1]);
    b->RemoveDuplicateListEntries();
    ASSERT_EQ(b->Objects().size(), 2u);
    EXPECT_EQ(b->Objects()[0], first);
}

TEST_F(PelmonPopupCase, AWindowFileThatCannotBeReadGivesAnEmptyWindowAndALogLine)
{
    // Opens a window with no file and notes its size, then deletes it. The size is measured so
    // that it is not written down here as numbers.
    const QSize templateSize = [&] {
        auto probe = OpenB("nothing-yet.wnd");
        return probe->size();
    }();
    // Three kinds of failure: no file, a file that is not a picture, and a name with a folder
    // part. The last leads to a file that does exist, so it is the path in the name that must be
    // turned down.
    for (const std::string name : {"gone.wnd", "broken.wnd", "../Graph/ok.wnd"}) {
        writeFileAtomic(home / "Project" / "Graph" / "broken.wnd", std::string("not a picture"));
        WriteWindow("ok.wnd", {Data(1, 0, 1, 10, 10)});
        // Emptied for each name, so a line logged for the one before cannot satisfy the check.
        logText.str({});
        auto b = OpenB(name);
        EXPECT_TRUE(b->Objects().empty()) << name;
        // The log must hold the bare file name. For a name without a slash rfind gives npos, and
        // npos + 1 wraps to 0, so the whole name is used; "../Graph/ok.wnd" gives "ok.wnd".
        EXPECT_NE(logText.str().find(name.substr(name.rfind('/') + 1)), std::string::npos) << logText.str();
        // A tick and a press must also work on an empty object list.
        b->OnTimer(2);
        b->OnLButtonDown(10, 10);
        if (name != "broken.wnd") {
            EXPECT_EQ(b->size(), templateSize) << name << ": the template's size";
        }
    }
}

} // namespace
} // namespace dcs::station::pelmonb
