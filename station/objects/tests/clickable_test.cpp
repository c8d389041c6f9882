// The station's hot spot, button and condition pop-up: records against hand-built bytes in every
// marker combination (and the station writing all markers), refused buffer lengths, the stored
// command read through the frame decoder, hit tests, button faces, and the condition pop-up's
// opening rule tick by tick.
#include "graphics/model/tests/record_fixture.h"
#include "platform/draw/recording_context.h"
#include "station/objects/cond_pop.h"
#include "station/objects/hot_spot.h"
#include "station/objects/qv_button.h"
#include "station/objects/station_classes.h"
#include "station/objects/station_display.h"
#include "station/objects/stored_command.h"

#include <gtest/gtest.h>

#include <bit>

namespace dcs::station {
namespace {

using graphics::test::Fixture;
using graphics::test::Header;

// Frames the record under the given class name and a default header, then reads it back through
// the station's class registry. An object of another class casts to null, so callers assert on the
// pointer before using it.
template <class T>
std::shared_ptr<T> LoadClickable(const std::string& cls, const Fixture& record)
{
    const Bytes bytes = graphics::test::framed(cls, Header{}, record);
    CArchive ar(bytes, &StationClassRegistry(), "fixture");
    auto o = std::dynamic_pointer_cast<T>(ar.ReadObject());
    // A reader that skips a trailing field could still return plausible values, so leftover bytes
    // count as a failure.
    EXPECT_EQ(ar.remaining(), 0u);
    return o;
}

// "MAO" to block 12 of type 7 on station 3, amplitude 2.5, speed 1.0, and its "HAO".
Bytes MaoFrame(int length = 35)
{
    Fixture f;
    // The leading length counts itself: 4 + 3 letters + 3 ints of 4 + 2 doubles of 8 = 35.
    f.i({length}).u8({'M', 'A', 'O'}).i({3, 7, 12}).d(2.5).d(1.0);
    return f.b;
}
Bytes HaoFrame()
{
    Fixture f;
    // The same layout without the two amounts: 4 + 3 + 12 = 19.
    f.i({19}).u8({'H', 'A', 'O'}).i({3, 7, 12});
    return f.b;
}

// The defaults make a valid record, and a test changes only what it is about. The two marker flags
// must stay first, because the tests set them by position.
struct HotRecord {
    bool m0714 = false, m0622 = false;
    int length1 = 35, length2 = 19;
    int reserved = 88;
    std::array<std::string, 3> texts{"t3", "t4", "t5"};
    Fixture write() const
    {
        Fixture f;
        f.i({3});
        // A marker and its extra value do not stand together: this one precedes the password,
        // while its extra follows the later 3. The reader therefore has to remember which markers
        // it met.
        if (m0714)
            f.i({20050714});
        f.i({1}).i({10, 20, 110, 70}).i({5, 6, 305, 206}).s("a.grap").s("b.wnd").s("p.exe");
        f.i({0x00FF00, 0}).s("").s("").s("MAO 2.500 1.000").i({2, 12, 7, 1}).s("MAO").i({length1, length2, 9});
        if (m0622)
            f.i({20050622});
        f.i({3});
        if (m0714)
            f.i({reserved});
        if (m0622)
            f.s(texts[0]).s(texts[1]).s(texts[2]);
        // The second value, 13, is the one the tests expect as the keypad's block number.
        f.i({4, 13, 2, 5, 8});
        Bytes first = MaoFrame(), second = HaoFrame();
        // The buffer is cut or padded to the length the record declares, so an overlong length is
        // refused for its value and not because the bytes run out. A negative length becomes an
        // empty buffer here, as casting it to size_t would ask for a huge one; the record still
        // carries the negative number.
        first.resize(static_cast<std::size_t>(std::max(length1, 0)), '0');
        second.resize(static_cast<std::size_t>(std::max(length2, 0)), '0');
        f.append(first).append(second);
        return f;
    }
};

// Unlike the hot spot, the default here has a marker, 20041207, which brings the face colour
// 0x00AA55. ButtonRecord{false} is thus the form without a face colour. The flags are set by
// position, so their order matters.
struct ButtonRecord {
    bool m1207 = true, m0714 = false, m0622 = false;
    int kind = 3;
    Fixture write() const
    {
        Fixture f;
        if (m1207)
            f.i({20041207});
        f.i({kind});
        if (m0714)
            f.i({20050714});
        // The caption is stored in a double-byte Chinese encoding, whereas the tests compare the
        // loaded text with a literal in the source's encoding, so loading has to convert it.
        f.i({1}).i({0, 0, 80, 30}).i({1, 2, 3, 4}).s("\xc6\xf4\xb6\xaf").s("").s("").s("").i({0x0000FF, 0, 0});
        f.u8({0x86, 2}).i({0}).s("\xcb\xce\xcc\xe5").i({-16}).u8({0}).i({0}).u8({3, 0x22, 1, 0, 0}).i({400, 0});
        if (m1207)
            f.i({0x00AA55});
        f.s("").s("").s("MAO 2.500 1.000").i({1, 12, 7, 1}).s("MAO").i({35, 19, 2});
        if (m0622)
            f.i({20050622});
        f.i({3});
        if (m0714)
            f.i({66});
        f.i({1}).s("\xc8\xb7\xc8\xcf?"); // 确认?
        // The last three values are the colour link and the faces for digital states 0 and 1.
        f.i({8, 9, 3, 10, 11}).i({1, 0x111111, 0x222222});
        // These texts come after the colours and before the two command buffers, which close the
        // record in every form.
        if (m0622)
            f.s("x").s("y").s("z");
        f.append(MaoFrame()).append(HaoFrame());
        return f;
    }
};

TEST(StationHotSpot, EveryMarkerCombinationAndTheNewestFormWritten)
{
    // Only the first element names its type; the braced ones after it take theirs from it.
    for (const auto& [m0714, m0622] : {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
        SCOPED_TRACE(testing::Message() << m0714 << m0622);
        const auto hot = LoadClickable<CHot>("CHot", HotRecord{m0714, m0622}.write());
        ASSERT_TRUE(hot);
        EXPECT_EQ(hot->password, 1);
        EXPECT_EQ(hot->command.station, 3);
        EXPECT_EQ(hot->later.has20050714, m0714);
        EXPECT_EQ(hot->later.reserved, m0714 ? 88 : 0) << "only the extra of the marker present";
        EXPECT_EQ(hot->later.texts[2], m0622 ? "t5" : "");
        EXPECT_EQ(hot->keypad.blockNumber, 13);
        // Stored by the station: always with both markers, the extras of a missing one empty.
        HotRecord newest{true, true};
        // A record without the marker loads with reserved 0, so the written form carries the
        // marker followed by 0, not the fixture's 88.
        if (!m0714)
            newest.reserved = 0;
        if (!m0622)
            newest.texts = {};
        EXPECT_EQ(graphics::test::storeObject(*hot), graphics::test::framed("CHot", Header{}, newest.write()));
    }
}

TEST(StationHotSpot, BufferLengthsOutsideTheBuffersAreRefused)
{
    // Each pair breaks one length and leaves the other valid, so both lengths are tested at both
    // ends: 101 is one past the upper bound and a negative number is below zero.
    for (const auto& [l1, l2] : {std::pair{101, 19}, {35, 101}, {-1, 19}, {35, -5}}) {
        SCOPED_TRACE(testing::Message() << l1 << "/" << l2);
        HotRecord r;
        r.length1 = l1;
        r.length2 = l2;
        EXPECT_THROW(LoadClickable<CHot>("CHot", r.write()), ArchiveError);
    }
    HotRecord full;
    // The largest length accepted: the 35 bytes of the frame followed by 65 "0" characters.
    full.length1 = 100;
    EXPECT_NO_THROW(LoadClickable<CHot>("CHot", full.write()));
}

TEST(StationHotSpot, PaintsNothingAndIsHitOnlyInsideTheGrownRectangle)
{
    const auto hot = LoadClickable<CHot>("CHot", HotRecord{}.write());
    RecordingContext dc;
    hot->Draw(dc);
    // rfind with position 0 is a starts-with test. Only rectangles and texts are ruled out; other
    // recorded calls would pass.
    for (const auto& c : dc.calls)
        EXPECT_EQ(c.text.rfind("rect", 0), std::string::npos) << c.text;
    EXPECT_TRUE(dc.texts().empty());
    // Drawing rectangle 10,20 - 110,70.
    EXPECT_TRUE(hot->HitTest(6, 16));
    // The rectangle grows by 5 on each side, to 5,15 - 115,75, and its border does not count:
    // 114,74 is inside, while x = 5 and y = 75 below are not.
    EXPECT_TRUE(hot->HitTest(114, 74));
    EXPECT_FALSE(hot->HitTest(5, 40)) << "exactly on the grown border";
    EXPECT_FALSE(hot->HitTest(60, 75));
}

TEST(StationButton, MarkerCombinations)
{
    struct Case {
        bool m1207, m0714, m0622;
    };
    for (const Case c : {Case{true, false, false}, Case{false, false, false}, Case{true, true, false},
                         Case{true, false, true}, Case{false, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.m1207 << c.m0714 << c.m0622);
        const auto b = LoadClickable<CQVButton>("CQVButton", ButtonRecord{c.m1207, c.m0714, c.m0622}.write());
        ASSERT_TRUE(b);
        EXPECT_EQ(b->actionKind, 3);
        EXPECT_EQ(b->password, 1);
        EXPECT_EQ(b->text, "启动");
        // Whether the colour was stored is kept apart from its value; a button loaded without it
        // is painted grey in the Faces test.
        EXPECT_EQ(b->faceColourStored, c.m1207);
        EXPECT_EQ(b->later.reserved, c.m0714 ? 66 : 0);
        EXPECT_EQ(b->later.texts[0], c.m0622 ? "x" : "");
        EXPECT_EQ(b->command.station, 3);
        EXPECT_EQ(b->confirm, 1);
        EXPECT_EQ(b->prompt, "确认?");
        EXPECT_EQ(b->colourLink, 1);
        EXPECT_EQ(b->colour1, 0x222222u);
    }
}

TEST(StationButton, TheStationWritesEveryMarker)
{
    const auto b = LoadClickable<CQVButton>("CQVButton", ButtonRecord{true, false, false}.write());
    ASSERT_TRUE(b);
    // The expected bytes are spelled out because ButtonRecord with every marker would write 66 and
    // "x", "y", "z" as extras, where a button loaded without those markers must write 0 and empty
    // strings.
    const Bytes want = graphics::test::framed("CQVButton", Header{}, [] {
        // The newest form: the editor's record with both later markers, their extras empty.
        Fixture f;
        f.i({20041207, 3, 20050714, 1}).i({0, 0, 80, 30}).i({1, 2, 3, 4}).s("\xc6\xf4\xb6\xaf").s("").s("").s("");
        f.i({0x0000FF, 0, 0}).u8({0x86, 2}).i({0}).s("\xcb\xce\xcc\xe5").i({-16}).u8({0}).i({0});
        f.u8({3, 0x22, 1, 0, 0}).i({400, 0}).i({0x00AA55}).s("").s("").s("MAO 2.500 1.000").i({1, 12, 7, 1});
        f.s("MAO").i({35, 19, 2}).i({20050622, 3}).i({0}).i({1}).s("\xc8\xb7\xc8\xcf?").i({8, 9, 3, 10, 11});
        f.i({1, 0x111111, 0x222222}).s("").s("").s("").append(MaoFrame()).append(HaoFrame());
        return f;
    }());
    EXPECT_EQ(graphics::test::storeObject(*b), want);
}

// Gives the brush colour of each recorded rectangle in drawing order, as decimal text. An empty
// result means nothing was filled.
std::vector<std::string> Fills(const RecordingContext& dc)
{
    std::vector<std::string> out;
    for (const auto& c : dc.calls)
        if (c.text.rfind("rect", 0) == 0)
            out.push_back(std::to_string(c.brush.color));
    return out;
}

TEST(StationButton, Faces)
{
    const auto plain = LoadClickable<CQVButton>("CQVButton", ButtonRecord{false}.write());
    // The record stores a link of 1, with which the digital state picks the face. Clearing it
    // leaves the choice to the stored colour or the grey default.
    plain->colourLink = 0;
    RecordingContext grey;
    plain->Draw(grey);
    EXPECT_EQ(Fills(grey), (std::vector<std::string>{std::to_string(0xC0C0C0)})) << "no face colour: grey";

    const auto b = LoadClickable<CQVButton>("CQVButton", ButtonRecord{}.write());
    b->colourLink = 0;
    RecordingContext own;
    b->Draw(own);
    // The position checked next: the caption is 6 bytes, so 36 units wide, and x = (80 - 36) / 2 =
    // 22. The height counts as -16, so y = (30 + 16) / 2 = 23.
    EXPECT_EQ(Fills(own), (std::vector<std::string>{std::to_string(0x00AA55)}));
    // Centred: the recording's text is 6 units a byte wide and its height the font's (-16).
    EXPECT_TRUE(own.has("text 启动 @22,23 h-16 c255"));

    // Operation-mode faces follow the station's flags whatever the stored colours.
    StationDisplay display;
    // The button keeps a pointer to this display, so changes to display.operation show in the next
    // Draw without loading the button again.
    b->display = &display;
    struct Case {
        int kind, operate, pointWindow, enable;
        Color face;
    };
    // Kind 7 changes face with operate alone; kind 8 changes with pointWindow while operate stays
    // 1.
    for (const Case c : {Case{7, 1, 0, 1, kModeOnFace}, Case{7, 0, 0, 1, kModeOffFace}, Case{8, 1, 1, 1, kModeOnFace},
                         Case{8, 1, 0, 1, kModeOffFace}, Case{9, 1, 0, 1, kModeOffFace}}) {
        SCOPED_TRACE(c.kind);
        b->actionKind = c.kind;
        display.operation = {c.operate, c.pointWindow, c.enable};
        RecordingContext dc;
        b->Draw(dc);
        EXPECT_EQ(Fills(dc), (std::vector<std::string>{std::to_string(c.face)}));
        EXPECT_EQ(b->textColour, kModeText);
    }
    // Kind 9 with operation disabled keeps the face it has.
    b->faceColour = 0x123456;
    // This relies on the loop's last case: actionKind is still 9 and the other flags are
    // unchanged, so the enable flag is the only difference. A case added at the end of the list
    // would change what is tested here.
    display.operation.operationEnable = 0;
    RecordingContext kept;
    b->Draw(kept);
    EXPECT_EQ(Fills(kept), (std::vector<std::string>{std::to_string(0x123456)}));
}

TEST(StationButton, FaceFollowsTheDigitalPoint)
{
    const auto b = LoadClickable<CQVButton>("CQVButton", ButtonRecord{}.write());
    RecordingContext full;
    // The record's link is 1, so state 1 selects the second colour, 0x222222.
    b->digitalState = 1;
    b->Draw(full);
    EXPECT_EQ(Fills(full), (std::vector<std::string>{std::to_string(0x222222)}));
    EXPECT_EQ(b->faceColour, 0x222222u) << "the full paint keeps the decided face";

    std::vector<std::string> faces;
    // The full paint above left 0x222222 as the face, so the first 0 is already a change and
    // fills. The repeated 0 and the repeated 1 match the face shown and draw nothing, which is
    // recorded as "-".
    for (int state : {0, 0, 1, 1, 0}) {
        b->digitalState = state;
        RecordingContext dc;
        b->DrawDynamic(dc);
        const auto f = Fills(dc);
        faces.push_back(f.empty() ? "-" : f.front());
    }
    const std::string c0 = std::to_string(0x111111), c1 = std::to_string(0x222222);
    EXPECT_EQ(faces, (std::vector<std::string>{c0, "-", c1, "-", c0})) << "redrawn only on a change";
}

TEST(StationButton, SunkenWhilePressed)
{
    const auto b = LoadClickable<CQVButton>("CQVButton", ButtonRecord{}.write());
    b->colourLink = 0;
    // Takes the pen of the first line drawn as that of the top-left edge, so the test depends on
    // the order in which the border is drawn.
    const auto topLeftPen = [&] {
        RecordingContext dc;
        b->Draw(dc);
        for (const auto& c : dc.calls)
            if (c.text.rfind("line", 0) == 0)
                return c.pen.color;
        // Equals neither expected colour, so a button that draws no line fails both checks.
        return Color{1};
    };
    EXPECT_EQ(topLeftPen(), 0xE3E3E3u);
    b->raised = 0;
    EXPECT_EQ(topLeftPen(), 0xA0A0A0u);
}

TEST(StoredCommandRead, ThroughTheFrameDecoder)
{
    graphics::CommandMembers m;
    const Bytes mao = MaoFrame();
    std::copy(mao.begin(), mao.end(), m.command.begin());
    // Copying the bytes does not set the length; the decoder needs both, and they must agree.
    m.commandLength = 35;
    const auto c = ReadStoredCommand(m);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->letters, "MAO");
    EXPECT_EQ(c->station, 3);
    EXPECT_EQ(c->blockType, 7);
    EXPECT_TRUE(c->hasAmounts);
    EXPECT_EQ(c->amplitude, 2.5);
    EXPECT_EQ(c->speed, 1.0);

    Fixture mds;
    // 4 + 3 + 4 ints of 4 = 23, with no amounts.
    mds.i({23}).u8({'M', 'D', 'S'}).i({4, 5, 9, 1});
    // Overwrites only the first 23 bytes. The tail of the longer MAO frame stays behind in the
    // buffer, and commandLength keeps it out of the command.
    std::copy(mds.b.begin(), mds.b.end(), m.command.begin());
    m.commandLength = 23;
    const auto s = ReadStoredCommand(m);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->letters, "MDS");
    EXPECT_EQ(s->blockType, 5);
    EXPECT_FALSE(s->hasAmounts);

    // A buffer never built (all "0"), a length that disagrees with the frame's, and an empty one.
    EXPECT_FALSE(ReadStoredCommand(graphics::CommandMembers{}));
    // The buffer still holds the MDS frame, whose own length says 23.
    m.commandLength = 30;
    EXPECT_FALSE(ReadStoredCommand(m));
    m.commandLength = 0;
    EXPECT_FALSE(ReadStoredCommand(m));
}

TEST(StationCondPop, RecordAndOpeningRule)
{
    Fixture f;
    f.i({10, 10, 50, 40}).i({70, 10, 370, 210}).s("pump.wnd").i({0x00FF00, 1});
    const auto c = LoadClickable<CCondPopDlg>("CCondPopDlg", f);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->windowRect, (CRect{70, 10, 370, 210}));
    EXPECT_EQ(c->windowName, "pump.wnd");
    EXPECT_EQ(c->condition, 1);

    // Readings tick by tick, with the window's fate after an Open.
    const auto run = [&](std::initializer_list<int> readings, int openWindows, bool closeAfterOpen) {
        std::string out;
        for (int r : readings) {
            // The reading has to be taken before the decision, which is about the change that
            // reading made.
            c->TakeReading(r);
            const CondPopDecision d = c->Decide(openWindows);
            out += d == CondPopDecision::Open ? 'O' : d == CondPopDecision::TooMany ? 'T' : d == CondPopDecision::AlreadyOpen ? 'A' : '.';
            // Deciding to open does not mark the window as open; the caller does that once it has
            // opened it. Without this call the last 0→1 of the first run would give "O" instead of
            // "A".
            if (d == CondPopDecision::Open && !closeAfterOpen)
                c->MarkOpened();
        }
        return out;
    };
    EXPECT_EQ(run({0, 1, 1, 0, 1}, 0, false), ".O..A") << "0→1 opens; 1→0→1 while open opens nothing";
    // Closing is reported by the object's index, here the one in the default header it was loaded
    // with.
    ClearWindowOpen({c}, Header{}.index);
    EXPECT_EQ(c->windowOpen, 0);
    // The last reading of the first run was 1, so the 0 is needed first: another 1 would be no
    // change.
    EXPECT_EQ(run({0, 1}, 0, false), ".O") << "after the window closed the next 0→1 opens again";

    auto fresh = LoadClickable<CCondPopDlg>("CCondPopDlg", f);
    fresh->TakeReading(1);
    EXPECT_EQ(fresh->Decide(0), CondPopDecision::Open) << "the first reading after loading is a change";
    fresh->TakeReading(1);
    EXPECT_EQ(fresh->Decide(0), CondPopDecision::Nothing);

    auto zero = LoadClickable<CCondPopDlg>("CCondPopDlg", f);
    // With condition 0 the window opens when the reading becomes 0 instead of 1.
    zero->condition = 0;
    zero->TakeReading(0);
    EXPECT_EQ(zero->Decide(kMaxOpenPopups), CondPopDecision::TooMany) << "the 11th window is refused";
    zero->TakeReading(0);
    // The refused decision used up the change: the same reading again opens nothing, even with no
    // window open.
    EXPECT_EQ(zero->Decide(0), CondPopDecision::Nothing) << "and the change is lost";
    // No decision is asked for between these two readings, yet the second counts as a change, so
    // the previous reading is tracked by TakeReading itself.
    zero->TakeReading(1);
    zero->TakeReading(0);
    EXPECT_EQ(zero->Decide(kMaxOpenPopups - 1), CondPopDecision::Open);
}

TEST(StationCondPop, WindowTitle)
{
    EXPECT_EQ(PopupWindowTitle("pump.wnd"), "pump");
    EXPECT_EQ(PopupWindowTitle("泵组"), "泵组");
    // Removing ".b.w" leaves "a" and "nd". The cut is by position and length and does not look for
    // the ".wnd" ending; a name without a dot stays whole.
    EXPECT_EQ(PopupWindowTitle("a.b.wnd"), "and") << "four characters from the first dot";
}

} // namespace
} // namespace dcs::station
