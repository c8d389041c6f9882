// The drawing tools' placement rules for every kind, the Shift rule of lines, the sector quadrant,
// the typed text's Backspace and the library bitmaps' header check.
#include "graphic_editor/doc/bitmap_file.h"
#include "graphic_editor/doc/drawing_tools.h"
#include "graphic_editor/doc/graphic_editor.h"
#include "graphics/model/type_codes.h"

#include <gtest/gtest.h>

namespace dcs::graphics {
namespace {

// Checks the pure functions behind drawing and bitmap import, with no window or document. A tool
// code is looked up as a creation row, and that row with the press point, the release point and
// Shift gives either a rectangle or nothing. Further tests cover the quadrant of a drag,
// character-wise deletion in UTF-8 text, and a bitmap check fed with headers built byte by byte.
// The tests share no state, so they can run in any order.
TEST(DrawingTools, PlacementOfEveryKind)
{
    struct Case {
        int code;
        CPoint press, release;
        bool shift;
        // No value means that the drag is refused and no object is placed.
        std::optional<CRect> rect;
    };
    const std::optional<CRect> none;
    // Shift on a line keeps the longer direction: 100 across and 99 down becomes horizontal, 99
    // and 100 vertical. On a rectangle or ellipse it takes the shorter side, so 80 by 50 becomes
    // 50 by 50, while a rounded rectangle ignores it. Kinds with a default size replace a drag
    // that is too small: a bar of 9 by 40 becomes 20 by 100, but 10 by 50 stays. An alarm keeps
    // only the height of the drag, and a clock sits at the release point with no extent.
    const Case cases[] = {
        {type_code::CLine, {10, 10}, {12, 12}, false, none},
        {type_code::CLine, {10, 10}, {12, 40}, false, CRect{10, 10, 12, 40}},
        {type_code::CLine, {10, 10}, {110, 109}, true, CRect{10, 10, 110, 10}},
        {type_code::CLine, {10, 10}, {109, 110}, true, CRect{10, 10, 10, 110}},
        {type_code::CSolidRect, {100, 100}, {20, 50}, false, CRect{20, 50, 100, 100}},
        {type_code::CSolidRect, {10, 10}, {90, 60}, true, CRect{10, 10, 60, 60}},
        {type_code::CSolidRect, {10, 10}, {12, 60}, false, none},
        {type_code::CSolEllipse, {10, 10}, {60, 90}, true, CRect{10, 10, 60, 60}},
        {type_code::CSolRoundRect, {10, 10}, {90, 60}, true, CRect{10, 10, 90, 60}},
        {type_code::CSolRoundRect, {10, 10}, {90, 12}, false, none},
        {type_code::CHollowRect, {10, 10}, {11, 11}, false, CRect{10, 10, 11, 11}},
        {type_code::CHollowRect, {10, 10}, {50, 10}, false, none},
        {type_code::CSolSector, {10, 10}, {10, 50}, false, none},
        {type_code::CBar, {30, 40}, {30, 40}, false, CRect{30, 40, 50, 140}},
        {type_code::CBar, {30, 40}, {39, 80}, false, CRect{30, 40, 50, 140}},
        {type_code::CBar, {30, 40}, {40, 90}, false, CRect{30, 40, 40, 90}},
        {type_code::CNewRtCurve, {5, 5}, {5, 5}, false, CRect{5, 5, 305, 205}},
        {type_code::CXYCurve, {5, 5}, {24, 300}, false, CRect{5, 5, 305, 205}},
        {type_code::CQVButton, {5, 5}, {7, 7}, false, CRect{5, 5, 55, 35}},
        {type_code::CHot, {50, 50}, {50, 50}, false, CRect{50, 50, 80, 80}},
        {type_code::CHot, {50, 50}, {51, 50}, false, CRect{50, 50, 51, 50}},
        {type_code::CCondPopDlg, {50, 50}, {50, 50}, false, CRect{50, 50, 80, 80}},
        {type_code::CPointer, {50, 50}, {55, 55}, false, CRect{50, 50, 70, 70}},
        {type_code::CAlarm, {50, 50}, {400, 59}, false, none},
        {type_code::CAlarm, {50, 50}, {400, 150}, false, CRect{50, 50, 50, 150}},
        {type_code::CClock, {0, 0}, {70, 80}, false, CRect{70, 80, 70, 80}},
    };
    for (const Case& c : cases) {
        const CreationRow* row = FindCreationRow(c.code);
        // The fatal check leaves the test before a null row is dereferenced below.
        ASSERT_TRUE(row) << c.code;
        EXPECT_EQ(PlacedRect(*row, c.press, c.release, c.shift), c.rect)
            << c.code << " " << c.release.x << "," << c.release.y;
    }
}

TEST(DrawingTools, EveryToolCodeHasItsRowOrNone)
{
    // The kinds without an object (history curve, seven-segment display) have no row; every other
    // code of a tool command has one under its class name.
    for (const ToolCommand& c : ToolCommands()) {
        const CreationRow* row = FindCreationRow(c.tool);
        const bool makesNothing = c.tool == tool::kSelect || c.tool == tool::kAreaSelect ||
                                  c.tool == tool::kHistoryCurve || c.tool == tool::kSevenSegment;
        EXPECT_EQ(row == nullptr, makesNothing) << c.command;
        // The creator is asked for just when a row exists and the code is not above CText; tools
        // with higher codes need no creator here.
        if (row && c.tool <= type_code::CText) {
            EXPECT_TRUE(CreatorOf(c.tool)) << "the drawing model's kinds are made here: " << c.tool;
        }
    }
}

TEST(DrawingTools, SectorQuadrantFollowsTheDrag)
{
    // With y growing downwards, the numbers don't run around the circle: right and down is 1, left
    // and up 2, right and up 3, left and down 4.
    EXPECT_EQ(DragQuadrant({10, 10}, {20, 20}), 1);
    EXPECT_EQ(DragQuadrant({10, 10}, {0, 0}), 2);
    EXPECT_EQ(DragQuadrant({10, 10}, {20, 0}), 3);
    EXPECT_EQ(DragQuadrant({10, 10}, {0, 20}), 4);
}

TEST(DrawingTools, BackspaceTakesAWholeCharacter)
{
    // The Chinese character takes three bytes in UTF-8, so removing a single byte would leave a
    // broken sequence. Empty text has to stay empty.
    EXPECT_EQ(WithoutLastCharacter("泵A"), "泵");
    EXPECT_EQ(WithoutLastCharacter("A泵"), "A");
    EXPECT_EQ(WithoutLastCharacter("泵"), "");
    EXPECT_EQ(WithoutLastCharacter(""), "");
    EXPECT_EQ(Utf8Of(U'泵'), "泵");
}

// Builds the start of a bitmap file: 14 bytes of file header with just the two magic letters set,
// then the info header up to the fields the check needs. Both branches end at 26 bytes, even when
// infoSize announces 40. The magic string must have at least two characters.
Bytes BitmapHeader(const char* magic, std::uint32_t infoSize, std::int32_t width, std::int32_t height)
{
    Bytes b(14, 0);
    b[0] = static_cast<std::uint8_t>(magic[0]);
    b[1] = static_cast<std::uint8_t>(magic[1]);
    auto put = [&b](std::uint32_t v) {
        // Bitmap fields are little-endian, so the lowest byte goes first: 40 becomes 40, 0, 0, 0.
        for (int k = 0; k < 4; ++k)
            b.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
    };
    put(infoSize);
    // The 12-byte info header stores its sizes in 16 bits, unlike the larger ones: a width of 300
    // becomes the bytes 44 and 1.
    if (infoSize == 12) {
        b.push_back(static_cast<std::uint8_t>(width));
        b.push_back(static_cast<std::uint8_t>(width >> 8));
        b.push_back(static_cast<std::uint8_t>(height));
        b.push_back(static_cast<std::uint8_t>(height >> 8));
        b.insert(b.end(), {1, 0, 24, 0}); // planes, bits per pixel
    } else {
        put(static_cast<std::uint32_t>(width));
        // The cast keeps the bit pattern of a negative height, which marks a bitmap stored from
        // the top row down.
        put(static_cast<std::uint32_t>(height));
    }
    return b;
}

TEST(LibraryBitmap, HeaderCheckAndSize)
{
    struct Case {
        Bytes bytes;
        BitmapCheck::Result result;
        int width, height;
    };
    // A height of -32 is reported as 32. Wrong letters, a file of three bytes and a width of 1 <<
    // 30 are each refused, the last although its header is well formed.
    const Case cases[] = {
        {BitmapHeader("BM", 40, 64, 32), BitmapCheck::Result::Ok, 64, 32},
        {BitmapHeader("BM", 40, 64, -32), BitmapCheck::Result::Ok, 64, 32},
        {BitmapHeader("BM", 12, 300, 200), BitmapCheck::Result::Ok, 300, 200},
        {BitmapHeader("GI", 40, 64, 32), BitmapCheck::Result::NotABitmap, 0, 0},
        {Bytes{'B', 'M', 0}, BitmapCheck::Result::NotABitmap, 0, 0},
        {BitmapHeader("BM", 40, 1 << 30, 32), BitmapCheck::Result::NotABitmap, 0, 0},
    };
    for (const Case& c : cases) {
        const BitmapCheck check = CheckBitmapBytes(c.bytes);
        EXPECT_EQ(check.result, c.result);
        // The sizes are compared for accepted bitmaps only; the zeros in the refused rows are not
        // checked.
        if (c.result == BitmapCheck::Result::Ok) {
            EXPECT_EQ(check.width, c.width);
            EXPECT_EQ(check.height, c.height);
        }
    }
}

} // namespace
} // namespace dcs::graphics
