// The hot spot's and the button's records against hand-built bytes (the button with and without
// its marker, both with the stations' later markers), the refused buffer lengths, the record of
// an unedited hot spot, copies, and the edits through a scripted sheet.
#include "graphics/model/hot_spot.h"
#include "graphics/model/property_dialogs.h"
#include "graphics/model/qv_button.h"
#include "graphics/model/tests/record_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace dcs::graphics {
namespace {

using test::Fixture;
using test::Header;

// At 300 bytes the caption is longer than 255, so its length does not fit in a single byte and the
// long form of a string gets exercised as well.
const std::string kLongCaption = test::repeat("\xb0\xb4\xc5\xa5", 75); // 按钮 x 75: 300 GBK bytes

// The command part both records end with: a 35-byte and a 19-byte buffer of distinct bytes.
Bytes Buffer(int n, int base)
{
    Bytes b;
    // A count of zero or less gives no bytes, so HotRecord can also write a record whose length
    // field is -1 or -5. Buffer(35, 0x40) runs from 0x40 to 0x62.
    for (int i = 0; i < n; ++i)
        b.push_back(static_cast<std::uint8_t>(base + i));
    return b;
}

// Writes the body of a hot spot record by hand, in stored order. The values are mostly distinct,
// so that two swapped fields show up as a mismatch. The two lengths go into the record as they are
// and also set how many buffer bytes follow, so a wrong length still comes with matching data.
struct HotRecord {
    bool marker0714 = false, marker0622 = false;
    int commandLength = 35, releaseLength = 19;
    Fixture write() const
    {
        Fixture f;
        f.i({3});
        // The integer after the action kind is either this marker or already the password flag.
        // The marker also announces one more integer, the 88 behind the station.
        if (marker0714)
            f.i({20050714});
        f.i({1}).i({10, 20, 110, 70}).i({5, 6, 305, 206}).s("a.grap").s("b.wnd").s("c:\\p.exe");
        f.i({0x00FF00, 77}).s("r1").s("r2").s("MAO 5.000 1.000").i({2, 12, 0, 1}).s("MAO");
        // Both buffer lengths stand here, well ahead of the buffers themselves, followed by the
        // number in page. A loader has to remember them until the end of the record.
        f.i({commandLength, releaseLength, 9});
        // This marker sits directly before the station and announces the three texts behind it.
        if (marker0622)
            f.i({20050622});
        f.i({3});
        if (marker0714)
            f.i({88});
        if (marker0622)
            f.s("t3").s("t4").s("t5");
        // The stored order is station, block number, block kind, page, number in page. KeypadBlock
        // holds them as station, page, number in page, kind, block number, so 4, 13, 2, 5, 8 loads
        // as {4, 5, 8, 2, 13}.
        f.i({4, 13, 2, 5, 8});
        // Just the used bytes are stored, not the full 100 of each buffer.
        f.append(Buffer(commandLength, 0x40)).append(Buffer(releaseLength, 0x80));
        return f;
    }
};

TEST(ClickableRecords, HotSpotFieldsInTheirOrder)
{
    // The same expectations run on both layouts, so the markers may add fields but must not shift
    // any of the others.
    for (const bool later : {false, true}) {
        SCOPED_TRACE(later ? "with the later markers" : "as the editor writes it");
        const HotRecord r{later, later};
        const Bytes bytes = test::framed("CHot", Header{}, r.write());
        const auto o = test::loadObject<CHot>(bytes);
        ASSERT_TRUE(o);
        Header{}.expect(*o);
        EXPECT_EQ(o->actionKind, 3);
        EXPECT_EQ(o->password, 1);
        EXPECT_EQ(o->shapeRect, (CRect{10, 20, 110, 70}));
        EXPECT_EQ(o->popupRect, (CRect{5, 6, 305, 206}));
        EXPECT_EQ(o->pictureName, "a.grap");
        EXPECT_EQ(o->windowName, "b.wnd");
        EXPECT_EQ(o->program, "c:\\p.exe");
        EXPECT_EQ(o->frameColour, 0x00FF00u);
        EXPECT_EQ(o->reservedInt, 77);
        EXPECT_EQ(o->reservedText2, "r2");
        EXPECT_EQ(o->command.text, "MAO 5.000 1.000");
        EXPECT_EQ(o->command.page, 2);
        EXPECT_EQ(o->command.blockNumber, 12);
        EXPECT_EQ(o->command.blockKind, 0);
        EXPECT_EQ(o->operationChoice, 1);
        EXPECT_EQ(o->command.code, "MAO");
        EXPECT_EQ(o->command.pageBlock, 9);
        EXPECT_EQ(o->command.station, 3);
        EXPECT_EQ(o->keypad, (KeypadBlock{4, 5, 8, 2, 13}));
        // The frames are views of the used part of the buffers, so they are copied into Bytes for
        // the comparison.
        EXPECT_EQ(Bytes(o->command.CommandFrame().begin(), o->command.CommandFrame().end()), Buffer(35, 0x40));
        EXPECT_EQ(Bytes(o->command.ReleaseFrame().begin(), o->command.ReleaseFrame().end()), Buffer(19, 0x80));
        EXPECT_EQ(o->later.has20050714, later);
        if (later) {
            EXPECT_EQ(o->later.reserved, 88);
            EXPECT_EQ(o->later.texts[2], "t5");
        }
        // This also requires the object to remember that its record had the later markers: without
        // them the second pass would come out shorter than it was read.
        EXPECT_EQ(test::storeObject(*o), bytes) << "stored again byte for byte";
    }
}

// Writes the body of a button record. The leading marker brings the face colour with it, while the
// later pair of markers adds the same extras as in a hot spot, with the three texts in another
// place.
struct ButtonRecord {
    bool marker = true;
    bool later = false;
    Fixture write() const
    {
        Fixture f;
        // Unlike the hot spot's markers, this one comes before the action kind, so the first
        // integer of the body is either the marker or the kind itself.
        if (marker)
            f.i({20041207});
        f.i({2});
        if (later)
            f.i({20050714});
        f.i({1}).i({0, 0, 80, 30}).i({1, 2, 3, 4}).s(kLongCaption).s("p.grap").s("w.wnd").s("prog").i({0x0000FF, 5, 1});
        // The face name is stored once, as four GBK bytes, and is expected in both faceName and
        // font.faceName. The -16 and the 700 load as the font's height and weight.
        f.u8({0x86, 2}).i({0}).s("\xcb\xce\xcc\xe5").i({-16}).u8({0}).i({0}).u8({3, 0x22, 1, 0, 1}).i({700, 0});
        if (marker)
            f.i({0x00AA55});
        f.s("").s("").s("MDS 1").i({1, 4, 5, 1}).s("MDS").i({23, 19, 2});
        if (later)
            f.i({20050622});
        f.i({7});
        if (later)
            f.i({66});
        f.i({1}).s("\xc8\xb7\xc8\xcf?"); // 确认?
        f.i({8, 9, 3, 10, 11}).i({1, 0x111111, 0x222222});
        // In a button the three texts follow the keypad block and the colours; in a hot spot they
        // come before the keypad block.
        if (later)
            f.s("x").s("y").s("z");
        f.append(Buffer(23, 1)).append(Buffer(19, 100));
        return f;
    }
};

TEST(ClickableRecords, ButtonWithAndWithoutItsMarker)
{
    struct Case {
        bool marker, later;
    };
    // Three of the four combinations are covered; the later markers without the leading one are
    // not.
    for (const Case c : {Case{true, false}, Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(std::to_string(c.marker) + std::to_string(c.later));
        const Bytes bytes = test::framed("CQVButton", Header{}, ButtonRecord{c.marker, c.later}.write());
        const auto o = test::loadObject<CQVButton>(bytes);
        ASSERT_TRUE(o);
        EXPECT_EQ(o->actionKind, 2);
        EXPECT_EQ(o->password, 1);
        EXPECT_EQ(o->shapeRect, (CRect{0, 0, 80, 30}));
        EXPECT_EQ(o->text, test::repeat("按钮", 75));
        EXPECT_EQ(o->windowName, "w.wnd");
        EXPECT_EQ(o->textColour, 0x0000FFu);
        EXPECT_EQ(o->electric, 1);
        EXPECT_EQ(o->faceName, "宋体");
        EXPECT_EQ(o->font.faceName, "宋体");
        EXPECT_EQ(o->font.height, -16);
        EXPECT_EQ(o->font.weight, 700);
        EXPECT_EQ(o->faceColour, c.marker ? 0x00AA55u : kButtonGrey) << "older records keep the grey face";
        EXPECT_EQ(o->command.text, "MDS 1");
        EXPECT_EQ(o->command.blockKind, 5);
        EXPECT_EQ(o->command.commandLength, 23);
        EXPECT_EQ(o->command.station, 7);
        EXPECT_EQ(o->confirm, 1);
        EXPECT_EQ(o->prompt, "确认?");
        EXPECT_EQ(o->keypad, (KeypadBlock{8, 10, 11, 3, 9}));
        EXPECT_EQ(o->colourLink, 1);
        EXPECT_EQ(o->colour1, 0x222222u);
        // The 23 used bytes count up from 1, so index 22 holds 23. Index 23 lies behind the used
        // part and must still hold the '0' filler that a new object starts with.
        EXPECT_EQ(o->command.command[22], 23);
        EXPECT_EQ(o->command.command[23], '0');
        if (c.marker)
            EXPECT_EQ(test::storeObject(*o), bytes) << "stored again byte for byte";
        else {
            const Bytes again = test::storeObject(*o);
            // A button is stored in the current layout even if it was read from the older one:
            // four bytes for the marker and four for the face colour make the 8.
            EXPECT_EQ(again.size(), bytes.size() + 8) << "stored with the marker and the face colour";
            const auto reread = test::loadObject<CQVButton>(again);
            ASSERT_TRUE(reread);
            EXPECT_EQ(reread->actionKind, 2);
            EXPECT_EQ(reread->faceColour, kButtonGrey);
        }
    }
}

TEST(ClickableRecords, BufferLengthsBeyondTheBuffersAreRefused)
{
    // Each pair breaks one length and leaves the other valid, so both are checked on their own,
    // above the limit and below zero.
    for (const auto& [command, release] : std::vector<std::pair<int, int>>{{101, 19}, {35, 101}, {-1, 19}, {35, -5}}) {
        HotRecord r;
        r.commandLength = command;
        r.releaseLength = release;
        Fixture f = r.write();
        SCOPED_TRACE(std::to_string(command) + " " + std::to_string(release));
        const auto error = test::loadError(test::framed("CHot", Header{}, f));
        ASSERT_TRUE(error);
        // With 101 the record really carries 101 bytes, so the error must come from the length
        // check and not from running out of data. Looking for the message text makes sure of that.
        EXPECT_NE(std::string(error->what()).find("buffer length"), std::string::npos) << error->what();
    }
    // A length of 100 is the whole buffer.
    HotRecord full;
    full.commandLength = 100;
    const auto o = test::loadObject<CHot>(test::framed("CHot", Header{}, full.write()));
    ASSERT_TRUE(o);
    EXPECT_EQ(o->command.command[99], 0x40 + 99);
}

TEST(ClickableRecords, CutRecordsAreRefused)
{
    const Bytes bytes = test::framed("CQVButton", Header{}, ButtonRecord{}.write());
    // The step of 7 shares no factor with the four bytes of an integer, so the cuts fall at
    // different places inside the fields instead of always on the same boundary.
    for (std::size_t n = Header{}.size(); n < bytes.size(); n += 7) {
        const Bytes cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_TRUE(test::loadError(cut)) << n;
    }
}

TEST(ClickableRecords, AHotSpotSavedUneditedAndANewButton)
{
    CHot hot({10, 10, 40, 40}, 0x123456);
    Fixture f;
    // Action kind -1 means that no action was chosen yet. The password flag follows it directly,
    // so an unedited hot spot is stored without the later markers.
    f.i({-1, 0}).i({10, 10, 40, 40}).i({0, 0, 0, 0}).s("").s("").s("").i({0x123456, 0}).s("").s("").s("");
    f.i({1, 1, 0, 0}).s("").i({35, 19, 1, 1}).i({1, 1, 0, 1, 1});
    // The filler is the character '0', not a zero byte, at the default lengths 35 and 19.
    f.append(Bytes(35, '0')).append(Bytes(19, '0'));
    const Bytes stored = test::storeObject(hot);
    // Without this guard the iterator below could point before the start of a record that is too
    // short. The comparison covers the tail, because the frame and the common header come first.
    ASSERT_GE(stored.size(), f.b.size());
    EXPECT_EQ(Bytes(stored.end() - static_cast<std::ptrdiff_t>(f.b.size()), stored.end()), f.b);

    CQVButton button({0, 0, 50, 30}, 0);
    EXPECT_EQ(button.text, "button");
    EXPECT_EQ(button.faceColour, kButtonGrey);
    EXPECT_EQ(button.prompt, " ");
    EXPECT_EQ(button.pointName, "AI_001");
    EXPECT_EQ(button.station, 1);
    const auto back = test::loadObject<CQVButton>(test::storeObject(button));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->command, button.command);
    EXPECT_EQ(back->font.height, 16);
    EXPECT_EQ(back->font.weight, 200);
    EXPECT_EQ(back->font.faceName, "") << "the stored face name (empty until a font is chosen) is the face";
    EXPECT_EQ(back->actionKind, -1);
}

// A copy is the record read back: the used bytes of both buffers with their lengths.
TEST(ClickableRecords, CopiesTakeBothBuffers)
{
    CHot a({0, 0, 20, 20}, 1);
    // Index 30 is inside the default 35 used bytes and 18 is the last of the 19. Bytes behind the
    // used lengths would not travel with the copy.
    a.command.command[30] = 'X';
    a.command.release[18] = 'Y';
    a.command.blockNumber = 44;
    a.command.text = "MDS 1";
    a.command.code = "MDS";
    a.keypad.blockNumber = 5;
    a.actionKind = action::Command;
    const auto b = a.Clone();
    // The pointer is borrowed from b, which keeps owning the copy and must outlive it.
    auto* c = dynamic_cast<CHot*>(b.get());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->command, a.command);
    EXPECT_EQ(c->keypad, a.keypad);
    EXPECT_EQ(c->actionKind, action::Command);

    CQVButton x({0, 0, 20, 20}, 1);
    x.command.release[10] = 'Z';
    x.faceColour = 0x00FF00;
    x.prompt = "sure?";
    const auto y = x.Clone();
    auto* z = dynamic_cast<CQVButton*>(y.get());
    ASSERT_TRUE(z);
    EXPECT_EQ(z->command.release[10], 'Z');
    EXPECT_EQ(z->faceColour, 0x00FF00u);
    EXPECT_EQ(z->prompt, "sure?");
}

// A sheet that the test fills in.
struct ScriptedSheet : PropertyDialogs {
    // Must be set before EditProperties is called, since calling an empty std::function throws.
    // Its result stands for OK (true) or cancel (false).
    std::function<bool(ButtonSheet&)> run;
    ButtonSheet seen;
    bool RunDynamicSheet(DynamicSheet&) override { return false; }
    bool RunAnimationLinkDialog(AnimationLinkData&) override { return false; }
    bool RunShapeSheet(ShapeSheet&) override { return false; }
    bool RunTextDialog(TextDialogData&) override { return false; }
    bool RunButtonSheet(ButtonSheet& s) override
    {
        // The copy is taken before the script runs, so seen shows the sheet as the object filled
        // it, without the script's changes.
        seen = s;
        return run(s);
    }
};

TEST(ClickableEdits, HotSpotActions)
{
    CHot hot({100, 100, 150, 140}, 0);
    ScriptedSheet dialogs;
    // "报警确认" stores 6 and reopens at MMI position 4.
    dialogs.run = [](ButtonSheet& s) {
        s.basic.operation = operation::Mmi;
        s.basic.mmiType = mmi::Acknowledge;
        return true;
    };
    ASSERT_TRUE(hot.EditProperties(dialogs));
    EXPECT_EQ(dialogs.seen.title, "热点属性");
    EXPECT_FALSE(dialogs.seen.withDynamicPage);
    EXPECT_EQ(dialogs.seen.basic.hotSpotMode, 1);
    EXPECT_EQ(dialogs.seen.basic.popupLeft, 150) << "a pop-up opens beside the lower right corner";
    EXPECT_EQ(dialogs.seen.basic.popupTop, 140);
    EXPECT_EQ(hot.actionKind, action::Acknowledge);

    // The keypad: stored as operation 0 with action 4; reopened as "PU操作" with "数字键盘".
    dialogs.run = [](ButtonSheet& s) {
        // Checks inside a script have to be EXPECT: a failing ASSERT returns without a value,
        // which does not compile in a lambda that returns bool.
        EXPECT_EQ(s.basic.mmiType, 4);
        s.basic.operation = operation::Pu;
        s.basic.puType = pu_type::Keypad;
        s.basic.station = 2;
        s.basic.blockKind = 3;
        s.basic.blockNumber = 17;
        s.basic.page = 4;
        s.basic.pageBlock = 6;
        return true;
    };
    ASSERT_TRUE(hot.EditProperties(dialogs));
    EXPECT_EQ(hot.operationChoice, operation::Mmi);
    EXPECT_EQ(hot.actionKind, action::Keypad);
    EXPECT_EQ(hot.keypad, (KeypadBlock{2, 4, 6, 3, 17}));
    dialogs.run = [](ButtonSheet& s) {
        EXPECT_EQ(s.basic.operation, operation::Pu);
        EXPECT_EQ(s.basic.puType, pu_type::Keypad);
        EXPECT_EQ(s.basic.blockNumber, 17);
        s.basic.operation = operation::Database; // a hot spot has no database command
        return true;
    };
    ASSERT_TRUE(hot.EditProperties(dialogs));
    // The action stays as the previous edit left it, although the chosen operation itself is
    // stored.
    EXPECT_EQ(hot.actionKind, action::Keypad);
    EXPECT_EQ(hot.operationChoice, operation::Database);

    // A direct command builds the buffers; cancel changes nothing.
    dialogs.run = [](ButtonSheet& s) {
        s.basic.operation = operation::Pu;
        s.basic.puType = pu_type::Direct;
        s.basic.command = "MDS 1";
        // This is a position in the page's list, not the stored kind; position 2 becomes
        // command_block::DGMS.
        s.basic.blockKind = 2;
        return true;
    };
    ASSERT_TRUE(hot.EditProperties(dialogs));
    EXPECT_EQ(hot.actionKind, action::Command);
    // An MDS frame is 23 bytes: length 4, letters 3, station 4, then block kind, block number and
    // value at 4 each.
    EXPECT_EQ(hot.command.commandLength, 23);
    EXPECT_EQ(hot.command.blockKind, command_block::DGMS);
    dialogs.run = [](ButtonSheet& s) {
        // The sheet is changed before the cancel on purpose, to show that the object takes nothing
        // from it.
        s.basic.operation = operation::Mmi;
        return false;
    };
    EXPECT_FALSE(hot.EditProperties(dialogs));
    EXPECT_EQ(hot.actionKind, action::Command);
}

TEST(ClickableEdits, NamesAreKeptBareAndThePopupRectangleIsMadeFromTheWindowSize)
{
    CHot hot({0, 0, 10, 10}, 0);
    ScriptedSheet dialogs;
    dialogs.run = [](ButtonSheet& s) {
        s.basic.operation = operation::Mmi;
        s.basic.mmiType = mmi::Window;
        // Both separators are cut at, the backslash here and the slash in the picture name below,
        // so the record never depends on a folder.
        s.basic.windowFile = "C:\\Project\\Graph\\pump.wnd";
        s.basic.pictureFile = "../../etc/passwd";
        s.basic.popupLeft = 30;
        s.basic.popupTop = 40;
        s.basic.windowWidth = 200;
        s.basic.windowHeight = 100;
        return true;
    };
    ASSERT_TRUE(hot.EditProperties(dialogs));
    EXPECT_EQ(hot.windowName, "pump.wnd");
    EXPECT_EQ(hot.pictureName, "passwd");
    // Right is 30 + 200 and bottom is 40 + 100: the sheet gives a corner and a size, the record
    // keeps the corners.
    EXPECT_EQ(hot.popupRect, (CRect{30, 40, 230, 140}));
    EXPECT_EQ(BareFileName(".."), "");
}

TEST(ClickableEdits, ButtonKeepsItsFaceAndStoresItsDatabaseCommand)
{
    CQVButton b({0, 0, 60, 30}, 0);
    b.faceColour = 0x0000FF;
    b.confirm = 1;
    ScriptedSheet dialogs;
    dialogs.run = [](ButtonSheet& s) {
        EXPECT_EQ(s.title, "按钮属性");
        EXPECT_TRUE(s.withDynamicPage);
        EXPECT_EQ(s.basic.back, 0x0000FFu) << "the page opens with the button's face colour";
        s.basic.operation = operation::Database;
        s.basic.station = 3;
        s.basic.dbKind = 3;
        s.basic.dbPointNumber = 12;
        s.basic.commandIndex = db_command::DAO;
        s.basic.dbAmplitude = 2;
        s.basic.dbSpeed = 1;
        s.basic.confirm = 1;
        s.basic.password = 1;
        s.basic.prompt = "开阀?";
        s.dynamic.binding = 0;
        s.dynamic.pointName = "DI-3";
        s.dynamic.station = 3;
        s.dynamic.pointNumber = 3;
        s.dynamic.pointKind = 4;
        return true;
    };
    ASSERT_TRUE(b.EditProperties(dialogs));
    EXPECT_EQ(b.faceColour, 0x0000FFu);
    EXPECT_EQ(b.actionKind, action::Command);
    EXPECT_EQ(b.command.code, "DAO");
    // A database command has no page, so the page field carries the point number 12 and the number
    // in page carries the point kind 3. Reopening the sheet reads them back from there.
    EXPECT_EQ(b.command.page, 12);
    EXPECT_EQ(b.command.pageBlock, 3);
    // A DAO frame ends with two 8-byte doubles, amplitude and speed, which brings it to 35 bytes.
    EXPECT_EQ(b.command.commandLength, 35);
    EXPECT_EQ(b.confirm, 1);
    EXPECT_EQ(b.password, 1) << "the database section's password box is stored";
    EXPECT_EQ(b.prompt, "开阀?");
    EXPECT_EQ(b.colourLink, 1);
    EXPECT_EQ(b.pointName, "DI-3");
    EXPECT_EQ(b.pointKind, 4);

    // Reopened: the database point and confirmations come back; "打包点" keeps the colour link on.
    dialogs.run = [](ButtonSheet& s) {
        EXPECT_EQ(s.basic.operation, operation::Database);
        EXPECT_EQ(s.basic.dbPointNumber, 12);
        EXPECT_EQ(s.basic.dbKind, 3);
        EXPECT_EQ(s.basic.password, 1);
        EXPECT_EQ(s.dynamic.binding, 0);
        s.dynamic.binding = 1;
        return true;
    };
    ASSERT_TRUE(b.EditProperties(dialogs));
    EXPECT_EQ(b.colourLink, 1);
    EXPECT_EQ(b.pointName, "DI-3");
}

} // namespace
} // namespace dcs::graphics
