// The display objects' rules by hand-worked tables: the value format and its fall-back, the clock's
// formats, the bar's preview fill, the alarm window's lines and reshaping, the pointer's triangle
// and flips, the conditional pop-up's proposed window, what a copy takes, and the dialogs'
// presets and write-backs through a stand-in for the dialogs.
#include "graphics/model/alarm_window.h"
#include "graphics/model/bar_object.h"
#include "graphics/model/clock_object.h"
#include "graphics/model/cond_pop.h"
#include "graphics/model/data_object.h"
#include "graphics/model/display_formats.h"
#include "graphics/model/group.h"
#include "graphics/model/pointer_object.h"
#include "graphics/model/property_dialogs.h"
#include "graphics/model/type_codes.h"
#include "platform/draw/recording_context.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace dcs::graphics {
namespace {

// NumberFormatFromText puts the typed text between "%" and "f" once flags, width and precision
// pass its check, and returns an empty optional when it refuses. Empty text is allowed and gives
// "%f". The cases accept a width of 10 but refuse widths of 41 and 100 and precisions of 16 and
// 100.
TEST(DisplayFormats, TypedTextBecomesAFormatOrIsRefused)
{
    struct Case {
        const char* typed;
        const char* stored; // null: refused
    };
    const Case cases[] = {
        {"5.4", "%5.4f"},  {"6.2", "%6.2f"},   {"", "%f"},       {"-08.3", "%-08.3f"}, {"+ #10.0", "%+ #10.0f"},
        {".2", "%.2f"},    {"5.4f%s%n", nullptr}, {"5.4s", nullptr}, {"%5.4", nullptr},  {"5.4.1", nullptr},
        {"100.2", nullptr}, {"5.100", nullptr}, {"41.2", nullptr}, {"5.16", nullptr},  {"*.*", nullptr},
        {"5.4l", nullptr},
    };
    for (const Case& c : cases) {
        const auto f = NumberFormatFromText(c.typed);
        // value_or turns a wrong refusal into a readable mismatch; reading an empty optional
        // directly would be undefined.
        if (c.stored)
            EXPECT_EQ(f.value_or("refused"), c.stored) << c.typed;
        else
            EXPECT_FALSE(f) << c.typed;
    }
    EXPECT_EQ(FormatTextOf("%5.4f"), "5.4");
    // The way back to dialog text drops each "%" and "f" wherever it stands, not just the first
    // and last character: two "%" and three "f" go, and "5.4" is left.
    EXPECT_EQ(FormatTextOf("%%5f.4ff"), "5.4");
}

// A stored format is used as it stands when it passes the check, otherwise the value is printed
// with "%5.4f". The check matters because in a printf-style call "%s%n" would read arguments that
// were not passed and write through one of them.
TEST(DisplayFormats, ValuesGoThroughTheCheckedFormat)
{
    struct Case {
        const char* stored;
        double value;
        const char* text;
    };
    // Width is a minimum: 3.14 in width 8 gets four blanks, on the left by default and on the
    // right with "-", while 1.2365 is already longer than 5 and gets none. With "0" the zeros go
    // between sign and digits. -0.0005 rounds to -0.001 because the nearest double lies slightly
    // beyond the half.
    const Case cases[] = {
        {"%5.4f", kDataSampleValue, "1.2365"},
        {"%8.2f", 3.14159, "    3.14"},
        {"%-8.2f", 3.14159, "3.14    "},
        {"%08.2f", -3.14159, "-0003.14"},
        {"%+.1f", 2.0, "+2.0"},
        {"% .0f", 2.0, " 2"},
        {"%#.0f", 2.0, "2."},
        {"%.3f", -0.0005, "-0.001"},
        {"%f", 1.5, "1.500000"},
        // damaged formats fall back to "%5.4f"
        {"%s%n", 1.0, "1.0000"},
        {"5.4f%s%n", 1.0, "1.0000"},
        {"%99.99f", 1.0, "1.0000"},
        {"", 1.0, "1.0000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatValue(c.stored, c.value), c.text) << c.stored;
    // An accepted format comes back unchanged. A bad tail costs the whole format: "%6.1f%n" is
    // replaced by the default, not cut back to "%6.1f".
    EXPECT_EQ(CheckedNumberFormat("%6.1f"), "%6.1f");
    EXPECT_EQ(CheckedNumberFormat("%6.1f%n"), "%5.4f");
}

// TimeFormatOf returns an empty optional for an index outside its list, so value_or("") makes a
// missing entry fail as a mismatch. CClock stores both the index and the format text, so
// renumbering the list would make the two disagree in existing records.
TEST(DisplayFormats, ClockFormatsByIndex)
{
    EXPECT_EQ(TimeFormatOf(1).value_or(""), "%Y-%m-%d, %a");
    EXPECT_EQ(TimeFormatOf(5).value_or(""), "%H:%M:%S");
    EXPECT_EQ(TimeFormatOf(2).value_or(""), "%d/%H:%M");
    EXPECT_FALSE(TimeFormatOf(7));
    EXPECT_FALSE(TimeFormatOf(-1));
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // 2023-11-14 22:13:20 UTC, a Tuesday
    EXPECT_EQ(FormatTime(1700000000, "%Y-%m-%d, %a"), "2023-11-14, Tue");
    // The zone is set to UTC so that the expected hour does not depend on the machine. 1700000000
    // s is 19675 whole days and 80000 s, and 80000 s is 22 h 13 min 20 s.
    EXPECT_EQ(FormatTime(1700000000, "%d/%H:%M:%S"), "14/22:13:20");
    EXPECT_EQ(FormatTime(1700000000, "%s%n"), "22:13:20"); // an unknown stored format: the default
}

// Bar 20 wide and 100 high, value 1.07 of 0..1.6: 66.875 % of the length, truncated.
TEST(DisplayBar, PreviewFillByDirection)
{
    const CRect bar{0, 0, 20, 100};
    struct Case {
        int direction;
        std::optional<CRect> fill;
    };
    // Direction 0 fills from the bottom, 1 from the left, 2 from the top and 3 from the right. The
    // filled length is truncated before it is subtracted: 66.875 of 100 becomes 66, so the top
    // edge is 100 - 66 = 34, and 13.375 of 20 becomes 13, so the left edge is 20 - 13 = 7. Another
    // direction gives no rectangle.
    const Case cases[] = {
        {0, CRect{0, 34, 20, 100}},
        {1, CRect{0, 0, 13, 100}},
        {2, CRect{0, 0, 20, 66}},
        {3, CRect{7, 0, 20, 100}},
        {4, std::nullopt},
        {-1, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BarFillRect(bar, c.direction, kBarPreviewValue, 0.0f, kBarPreviewMax), c.fill) << c.direction;
    // With minimum and maximum both 2.0 there is no span to divide by, so the result is empty even
    // for a valid direction.
    EXPECT_FALSE(BarFillRect(bar, 0, 1.0, 2.0, 2.0));
}

// Drawing must cope with a zero span without repairing it: the object's own values are what gets
// stored, so a change made while drawing would end up in the record.
TEST(DisplayBar, EmptyPreviewRangeDrawsNoFillAndKeepsTheValues)
{
    CBar b({0, 0, 20, 100}, 0, 0xFFFFFF, "");
    b.barColour = 0x0000FF;
    b.previewMax = b.previewMin = 1.0f;
    b.value = 1.07f;
    RecordingContext dc;
    b.Draw(dc);
    // The one call left is the frame; a fill would have added a second.
    ASSERT_EQ(dc.calls.size(), 1u);
    EXPECT_EQ(dc.calls[0].text, "rect 0,0 20,100");
    EXPECT_EQ(b.previewMax, 1.0f);
    EXPECT_EQ(b.value, 1.07f);

    b.previewMax = kBarPreviewMax;
    b.previewMin = 0.0f;
    b.direction = 3;
    // A fresh recorder keeps the calls of the first drawing out of the second check. The same bar
    // now fills again, from the right, with the 13 units worked out for direction 3 above.
    RecordingContext grown;
    b.Draw(grown);
    EXPECT_TRUE(grown.hasFilled("rect 7,0 20,100", 0x0000FF));
}

// AlarmLineCount is a whole-number division of the height by the line height, so a partly fitting
// line does not count: 44 / 15 gives 2. A line height of 0 gives 0 instead of a division by zero.
TEST(DisplayAlarm, LineCountAndTitlesOnEveryLine)
{
    EXPECT_EQ(AlarmLineCount(150, 15), 10);
    EXPECT_EQ(AlarmLineCount(44, 15), 2);
    EXPECT_EQ(AlarmLineCount(14, 15), 0);
    EXPECT_EQ(AlarmLineCount(0, 15), 0);
    EXPECT_EQ(AlarmLineCount(30, 0), 0);
    // Padding brings a title to 14 bytes with each Chinese character counted as two. The recording
    // context measures the UTF-8 text instead, where each takes three: 点名 is 6 bytes plus 10
    // blanks, 16 in all, and so 96 units wide.
    EXPECT_EQ(PaddedAlarmTitle("点名"), "点名          ");   // 4 bytes + 10 blanks
    EXPECT_EQ(PaddedAlarmTitle("报警时间"), "报警时间      "); // 8 bytes + 6 blanks

    CAlarm a({0, 0, 600, 31});
    a.alarmColour = 0x0000FF;
    a.recoveryColour = 0x00FF00;
    RecordingContext dc;
    a.Draw(dc);
    EXPECT_EQ(a.lineCount, 2);
    EXPECT_TRUE(dc.has("font 宋体 h15 e0"));
    // The recording context measures 6 units a byte: the titles start at 0, 96, 192, 294, 390;
    // "报警时间" (108 wide) would start at 492, not left of 600 - 108.
    std::vector<std::string> texts;
    for (const auto& c : dc.calls)
        if (c.text.rfind("text ", 0) == 0)
            texts.push_back(c.text);
    ASSERT_EQ(texts.size(), 10u);
    // Lines alternate between the two colours, starting with the alarm colour: 0x0000FF is
    // recorded as 255 and 0x00FF00 as 65280. With five titles a line, entry 4 ends the first line
    // and entry 5 opens the second, 15 lower.
    EXPECT_EQ(texts[0], "text 点名           @0,0 h15 c255");
    EXPECT_EQ(texts[4], "text 报警值         @390,0 h15 c255");
    EXPECT_EQ(texts[5], "text 点名           @0,15 h15 c65280");

    // One unit less than a line height leaves no line, and the titles must then be left out
    // altogether, not drawn clipped.
    CAlarm low({0, 0, 600, 14});
    RecordingContext none;
    low.Draw(none);
    EXPECT_EQ(low.lineCount, 0);
    EXPECT_FALSE(std::any_of(none.calls.begin(), none.calls.end(),
                             [](const auto& c) { return c.text.rfind("text ", 0) == 0; }));
}

// A recording context that also counts the texts it measures.
struct MeasuringRecorder : RecordingContext {
    int measured = 0;
    int TextWidth(const std::string& utf8) override
    {
        // The base class still supplies the width, so counting does not change where the titles
        // land.
        ++measured;
        return RecordingContext::TextWidth(utf8);
    }
};

TEST(DisplayAlarm, OnlyTheLinesThatCanShowAreWrittenWhateverTheHeight)
{
    // 600 wide: five titles a line (see above), lines 15 high, in a visible area 600 high. The
    // lines whose cells meet it are written, with one more on either side; the titles are
    // measured once.
    constexpr int kTall = 100000;
    const struct {
        const char* what;
        int top, bottom;
        int firstY;
        int lines;
    } cases[] = {
        {"10 lines", 0, 150, 0, 10},
        {"as many lines as show", 0, 600, 0, 40},
        {"a higher window", 0, 10000, 0, 41},
        {"a window far higher", 0, kTall, 0, 41},
        {"a window from the middle down", 300, kTall, 300, 21},
        {"a window from far above", -kTall, kTall, -25, 43},
    };
    for (const auto& c : cases) {
        CAlarm a({0, c.top, 600, c.bottom});
        a.alarmColour = 0x0000FF;
        a.recoveryColour = 0x00FF00;
        MeasuringRecorder dc;
        // The clip must be set before Draw, which takes the visible area from it to choose the
        // lines.
        dc.IntersectClipRect({0, 0, 800, 600});
        a.Draw(dc);
        // lineCount still covers the full height, 6666 for the window 100000 high, although far
        // fewer lines are written.
        EXPECT_EQ(a.lineCount, (c.bottom - c.top) / 15) << c.what;
        // Six titles are measured, the one that does not fit included. A count that grew with the
        // lines would mean measuring inside the line loop.
        EXPECT_EQ(dc.measured, 6) << c.what;
        std::vector<std::string> expected;
        for (int k = 0; k < c.lines; ++k) {
            const int y = c.firstY + 15 * k;
            // The colour follows the line's number counted from the window's top, not from the
            // first line written. For the window from far above, the line at -25 is number 99975 /
            // 15 = 6665, which is odd and so takes the recovery colour.
            const Color colour = (y - c.top) / 15 % 2 == 0 ? a.alarmColour : a.recoveryColour;
            expected.push_back("text 点名           @0," + std::to_string(y) + " h15 c" + std::to_string(colour));
        }
        std::vector<std::string> firstColumn;
        std::size_t texts = 0;
        for (const auto& call : dc.calls) {
            if (call.text.rfind("text ", 0) != 0)
                continue;
            ++texts;
            // Just the column at x = 0 is compared text by text; the total of five texts a line
            // checked below covers the other columns.
            if (call.text.find(" @0,") != std::string::npos)
                firstColumn.push_back(call.text);
        }
        EXPECT_EQ(firstColumn, expected) << c.what;
        EXPECT_EQ(texts, 5u * static_cast<std::size_t>(c.lines)) << c.what;
    }

    // A window wholly outside the visible area writes no line; one too narrow for a title neither.
    for (const CRect& r : {CRect{0, 700, 600, kTall}, CRect{0, 0, 90, kTall}}) {
        // The first window begins at 700, below the visible bottom of 600. The second is 90 wide,
        // less than the 96 of the narrowest title.
        CAlarm a(r);
        MeasuringRecorder dc;
        dc.IntersectClipRect({0, 0, 800, 600});
        a.Draw(dc);
        EXPECT_FALSE(std::any_of(dc.calls.begin(), dc.calls.end(),
                                 [](const auto& call) { return call.text.rfind("text ", 0) == 0; }));
        // This is an upper bound because a window that writes nothing may skip the measuring.
        EXPECT_LE(dc.measured, 6);
    }
}

// A dragged corner of the alarm window moves its top or bottom edge and ignores the x it is given,
// whether that is 900 or 0.
TEST(DisplayAlarm, CornerDragKeepsTheWidth)
{
    CAlarm a({100, 100, 400, 300});
    a.MoveHandleTo(3, 900, 350);
    EXPECT_EQ(a.shapeRect, (CRect{100, 100, 400, 350}));
    a.MoveHandleTo(1, 0, 50);
    EXPECT_EQ(a.shapeRect, (CRect{100, 50, 400, 350}));
    // Handle 2 moves the top edge. It goes from 50 to 400, past the bottom at 350, so the two
    // change places and the rectangle keeps top above bottom.
    a.MoveHandleTo(2, 0, 400); // past the bottom: normalised
    EXPECT_EQ(a.shapeRect, (CRect{100, 350, 400, 400}));
    // position repeats the rectangle and has to follow it through each reshaping.
    EXPECT_EQ(a.position, a.shapeRect);
}

TEST(DisplayPointer, TriangleTipAndFlips)
{
    // Element 2 of the triangle is its tip, in the middle of the side it points to: right for
    // direction 0, bottom for 1, left for 2 and top for 3.
    const CRect r{0, 0, 40, 20};
    EXPECT_EQ(PointerTriangle(r, 0)[2], (CPoint{40, 10}));
    EXPECT_EQ(PointerTriangle(r, 1)[2], (CPoint{20, 20}));
    EXPECT_EQ(PointerTriangle(r, 2)[2], (CPoint{0, 10}));
    EXPECT_EQ(PointerTriangle(r, 3)[2], (CPoint{20, 0}));

    CPointer p(r, 0x00FF00);
    // Kind 1 is a quarter turn, so four of them go through directions 1, 2, 3 and back to 0, and
    // the rectangle must return without drift from rounding.
    for (int k = 0; k < 4; ++k)
        p.Flip(1);
    EXPECT_EQ(p.direction, 0);
    EXPECT_EQ(p.shapeRect, r);

    p.Flip(3); // mirror left-right
    EXPECT_EQ(p.direction, 2);
    // The rectangle's sides change places about its centre at 20,10: 40 by 20 becomes 20 by 40,
    // from 10 to 30 across and from -10 to 30 down.
    EXPECT_EQ(p.shapeRect, (CRect{10, -10, 30, 30}));

    // Rows are flip kinds, columns the direction before the flip. Kind 0 turns anticlockwise
    // (right to up), kind 1 clockwise (right to down), kind 2 swaps up and down, and kind 3 swaps
    // left and right.
    const int table[4][4] = {{3, 0, 1, 2}, {1, 2, 3, 0}, {0, 3, 2, 1}, {2, 1, 0, 3}};
    for (int kind = 0; kind < 4; ++kind)
        for (int d = 0; d < 4; ++d)
            EXPECT_EQ(FlippedPointerDirection(d, kind), table[kind][d]) << kind << "/" << d;
    // An unknown direction or kind leaves the direction as it was, so an odd value loaded from a
    // record is not turned into another one.
    EXPECT_EQ(FlippedPointerDirection(7, 1), 7);
    EXPECT_EQ(FlippedPointerDirection(1, 9), 1);

    RecordingContext dc;
    CPointer drawn(r, 0x00FF00);
    drawn.Draw(dc);
    EXPECT_TRUE(dc.hasFilled("polygon 0,0 0,20 40,10", 0x00FF00));
}

// Answers each dialog with a scripted function.
struct ScriptedDialogs : PropertyDialogs {
    // These four dialogs answer like Cancel; the classes edited in these tests do not need them.
    bool RunDynamicSheet(DynamicSheet&) override { return false; }
    bool RunAnimationLinkDialog(AnimationLinkData&) override { return false; }
    bool RunShapeSheet(ShapeSheet&) override { return false; }
    bool RunTextDialog(TextDialogData&) override { return false; }
    // The function is tested before the call because calling an empty std::function throws. A
    // dialog without a script therefore behaves as cancelled.
    bool RunDataDialog(DataDialogData& d) override { return data && data(d); }
    bool RunBarDialog(BarDialogData& d) override { return bar && bar(d); }
    bool RunAlarmDialog(AlarmDialogData& d) override { return alarm && alarm(d); }
    bool RunTimeFormatDialog(TimeFormatData& d) override { return time && time(d); }
    bool RunCondPopSetDialog(CondPopSetData& d) override { return condPop && condPop(d); }
    bool RunPopupWindowDialog(PopupWindowData& d) override { return window && window(d); }
    bool RunPointerDialog(PointerDialogData& d) override { return pointer && pointer(d); }
    void Tell(const std::string& m) override { told.push_back(m); }
    std::function<bool(DataDialogData&)> data;
    std::function<bool(BarDialogData&)> bar;
    std::function<bool(AlarmDialogData&)> alarm;
    std::function<bool(TimeFormatData&)> time;
    std::function<bool(CondPopSetData&)> condPop;
    std::function<bool(PopupWindowData&)> window;
    std::function<bool(PointerDialogData&)> pointer;
    std::vector<std::string> told;
};

// The script first checks what the object put into the dialog, then plays the user's changes.
// "5.4" shows that the stored "%5.4f" was turned into dialog text, and "6.2" must come back as
// "%6.2f".
TEST(DisplayEditing, DataFormatTextAndBands)
{
    CData o(5, 6, LogFont{}, "Arial", 0x111111, 0x222222, "%5.4f");
    ScriptedDialogs s;
    s.data = [](DataDialogData& d) {
        EXPECT_EQ(d.formatText, "5.4");
        EXPECT_EQ(d.pointName, "AI-001");
        d.formatText = "6.2";
        d.textBandsOn = 1;
        // The bad entry 20 is reported through Tell but does not undo the edit: EditProperties
        // still returns true, and the colours and limits are taken.
        d.textBands.indices = {20, 1, 2, 3, 4};
        d.textBands.colours = {1, 2, 3, 4, 5};
        d.textBands.values = {10, 20, 30, 40, 50};
        return true;
    };
    ASSERT_TRUE(o.EditProperties(s));
    EXPECT_EQ(o.valueFormat, "%6.2f");
    EXPECT_EQ(o.textBands.colours, (std::array<Color, 5>{1, 2, 3, 4, 5}));
    EXPECT_EQ(o.textBands.limits[4], 50.0);
    EXPECT_EQ(s.told, std::vector<std::string>{"Wrong"}); // band 1 entry 20 lies outside 0..17

    // CheckDataDialog returns the message to show, and an empty string means the entries are
    // acceptable.
    DataDialogData bad;
    bad.formatText = "5.4f%s%n";
    EXPECT_EQ(CheckDataDialog(bad), kFormatRefused);
    bad.formatText = "5.4";
    EXPECT_EQ(CheckDataDialog(bad), "");

    // The script changes the text and then cancels. The dialog works on its own data, so the
    // object keeps "%6.2f".
    s.data = [](DataDialogData& d) {
        d.formatText = "x";
        return false;
    };
    EXPECT_FALSE(o.EditProperties(s));
    EXPECT_EQ(o.valueFormat, "%6.2f");
}

// The dialog has to open with the stored station and group. If it opened with other values,
// pressing OK without touching anything would overwrite the filters.
TEST(DisplayEditing, AlarmSettingsStartFromTheStoredFilters)
{
    CAlarm a({0, 0, 300, 100});
    a.stationFilter = 3;
    a.groupFilter = 2;
    ScriptedDialogs s;
    s.alarm = [](AlarmDialogData& d) {
        EXPECT_EQ(d.station, 3);
        EXPECT_EQ(d.group, 2);
        return true;
    };
    ASSERT_TRUE(a.EditProperties(s));
    EXPECT_EQ(a.stationFilter, 3);
    EXPECT_EQ(a.groupFilter, 2);
}

TEST(DisplayEditing, TimeFormatFontOfACancelledOpeningIsForgotten)
{
    CClock c({0, 0, 10, 10}, 0, 0, LogFont{}, "Arial", "12:00:00", 0, 0xFFFFFF);
    ScriptedDialogs s;
    // The first opening changes face, font flag and format index, then cancels. None of it may
    // remain for the next opening.
    s.time = [](TimeFormatData& d) {
        d.font.faceName = "宋体";
        d.faceName = "宋体";
        d.fontChanged = 1;
        d.formatIndex = 0;
        return false;
    };
    EXPECT_FALSE(c.EditProperties(s));
    s.time = [](TimeFormatData& d) {
        EXPECT_EQ(d.fontChanged, 0);
        // 5 is the index of "%H:%M:%S" and is again what the dialog shows, not the 0 left by the
        // cancelled one. Choosing 1 must then change the format text and the index together.
        EXPECT_EQ(d.formatIndex, 5);
        d.formatIndex = 1;
        return true;
    };
    ASSERT_TRUE(c.EditProperties(s));
    EXPECT_EQ(c.faceName, "Arial");
    EXPECT_EQ(c.fontChosen, 0);
    EXPECT_EQ(c.format, "%Y-%m-%d, %a");
    EXPECT_EQ(c.formatIndex, 1);
}

// A new pop-up's window is proposed beside the frame; a placed window stays where it is.
TEST(DisplayEditing, CondPopProposesANewWindowBesideTheFrameAndKeepsAPlacedOne)
{
    CCondPopDlg o({10, 20, 40, 50});
    // For a new pop-up the size of this rectangle is kept, 400 by 300, and its place is replaced:
    // x is the frame's right edge 40 plus 20, and y is the frame's top, 20.
    o.windowRect = {500, 500, 900, 800};
    ScriptedDialogs s;
    s.condPop = [](CondPopSetData& d) {
        EXPECT_EQ(d.browse.kindFilter, kind_filter::Digital);
        d.browse = {2, 7, point_kind::DI, "DI-7", "", kind_filter::Digital, false};
        d.condition = 1;
        return true;
    };
    s.window = [](PopupWindowData& d) {
        EXPECT_EQ(d.name, "");
        EXPECT_EQ(d.x, 60);
        EXPECT_EQ(d.y, 20);
        EXPECT_EQ(d.width, 400);
        EXPECT_EQ(d.height, 300);
        d.name = "pump.wnd";
        return true;
    };
    ASSERT_TRUE(o.EditProperties(s));
    EXPECT_EQ(o.windowRect, (CRect{60, 20, 460, 320}));
    EXPECT_EQ(o.windowName, "pump.wnd");
    EXPECT_EQ(o.pointName, "DI-7");
    EXPECT_EQ(o.condition, 1);

    // The same rectangle as at the start is put back, but the object now has its window name from
    // the first edit, and the stored place must be offered unchanged.
    o.windowRect = {500, 500, 900, 800};
    s.window = [](PopupWindowData& d) {
        EXPECT_EQ(d.x, 500);
        EXPECT_EQ(d.y, 500);
        return true;
    };
    ASSERT_TRUE(o.EditProperties(s));
    EXPECT_EQ(o.windowRect, (CRect{500, 500, 900, 800})) << "OK untouched keeps the window";

    // Cancel in the window step keeps the point just chosen.
    s.condPop = [](CondPopSetData& d) {
        d.browse.tag = "DI-8";
        d.condition = 0;
        return true;
    };
    s.window = [](PopupWindowData& d) {
        d.name = "other.wnd";
        return false;
    };
    // The point step was confirmed before the window step was cancelled, so the object has changed
    // and the result is true, while the window name typed in the cancelled step is dropped.
    ASSERT_TRUE(o.EditProperties(s));
    EXPECT_EQ(o.pointName, "DI-8");
    EXPECT_EQ(o.windowName, "pump.wnd");
}

TEST(DisplayEditing, PopupNamesMustBeBare)
{
    // Blanks and non-ASCII letters are allowed. Either slash, a drive colon, a control character,
    // ".." and the empty name are refused, so a name cannot lead out of the folder it is looked up
    // in.
    for (const char* good : {"pump.wnd", "泵.wnd", "a b.wnd"})
        EXPECT_TRUE(BarePopupWindowName(good)) << good;
    for (const char* bad : {"..\\x.wnd", "c:x.wnd", "/etc/passwd", "dir\\x.wnd", "a/b.wnd", "..", "x\n.wnd", ""})
        EXPECT_FALSE(BarePopupWindowName(bad)) << bad;
    PopupWindowData d;
    d.name = "..\\..\\x.wnd";
    EXPECT_EQ(CheckPopupWindowDialog(d), kPopupNameRefused);
    // The dialog check accepts an empty name although BarePopupWindowName refuses it: a pop-up may
    // be left without a window.
    d.name = "";
    EXPECT_EQ(CheckPopupWindowDialog(d), "");
}

// The cases fix both ends: 500 is the last travel accepted, while 501 and -1 each give a message.
TEST(DisplayEditing, PointerTravelRange)
{
    PointerDialogData d;
    d.travel = 500;
    EXPECT_EQ(CheckPointerDialog(d), "");
    d.travel = 501;
    EXPECT_NE(CheckPointerDialog(d), "");
    d.travel = -1;
    EXPECT_NE(CheckPointerDialog(d), "");
}

// A copy is the same object: its whole record, the header's marks and binding among it.
template <class T>
void ExpectCopyTakesTheHeader(T& source)
{
    // The marks are set on the caller's own object and stay there, so a copy the caller makes
    // later starts from the same changed source.
    source.index = 7;
    source.selected = 1;
    source.blink = 1;
    source.pointName = "AI-9";
    source.station = 3;
    source.caption = "x";
    T copy;
    copy.CopyFrom(source);
    EXPECT_EQ(copy.index, 7);
    EXPECT_EQ(copy.selected, 1);
    EXPECT_EQ(copy.blink, 1);
    EXPECT_EQ(copy.pointName, "AI-9");
    EXPECT_EQ(copy.station, 3);
    EXPECT_EQ(copy.caption, "x");
    EXPECT_EQ(copy.shapeRect, source.shapeRect);
}

TEST(DisplayCopies, WhatEachClassCopies)
{
    CData d(1, 2, LogFont{}, "Arial", 1, 2, "%6.1f");
    d.shapeRect = {1, 2, 30, 40};
    d.spareColours[5] = 0x55;
    d.backgroundBands.limits[3] = 9.0;
    ExpectCopyTakesTheHeader(d);
    // The helper's copy is gone when it returns, so a second copy is made to check the fields that
    // belong to this class alone. The bar, clock and pointer below follow the same two steps.
    CData dc;
    dc.CopyFrom(d);
    EXPECT_EQ(dc.valueFormat, "%6.1f");
    EXPECT_EQ(dc.spareColours, d.spareColours);
    EXPECT_EQ(dc.backgroundBands.limits, d.backgroundBands.limits);

    CBar b({0, 0, 20, 100}, 1, 2, "one");
    b.textTwo = "two";
    b.direction = 2;
    ExpectCopyTakesTheHeader(b);
    CBar bc;
    bc.CopyFrom(b);
    EXPECT_EQ(bc.textOne, "one") << "a pasted bar keeps its first text too";
    EXPECT_EQ(bc.textTwo, "two");
    EXPECT_EQ(bc.direction, 2);
    EXPECT_EQ(bc.creationFore, 1u);

    CClock c({0, 0, 10, 10}, 0, 0, LogFont{}, "Arial", "t", 0, 0);
    c.transparent = 0;
    c.formatIndex = 1;
    c.time.seconds = 99;
    ExpectCopyTakesTheHeader(c);
    CClock cc;
    cc.CopyFrom(c);
    EXPECT_EQ(cc.transparent, 0);
    EXPECT_EQ(cc.formatIndex, 1);
    EXPECT_EQ(cc.time.seconds, 99);

    CPointer p({0, 0, 40, 20}, 0x123);
    p.travel = 321;
    p.background = 0x456;
    ExpectCopyTakesTheHeader(p);
    CPointer pc;
    pc.CopyFrom(p);
    EXPECT_EQ(pc.travel, 321);
    EXPECT_EQ(pc.colour, 0x123u);
    EXPECT_EQ(pc.background, 0x456u);
}

TEST(DisplayCopies, AGroupCopyKeepsEveryMember)
{
    auto bar = std::make_shared<CBar>(CRect{0, 0, 20, 100}, 1, 2, "");
    bar->typeCode = type_code::CBar;
    auto alarm = std::make_shared<CAlarm>(CRect{0, 0, 300, 100});
    alarm->typeCode = type_code::CAlarm;
    auto pop = std::make_shared<CCondPopDlg>(CRect{0, 0, 30, 30});
    pop->typeCode = type_code::CCondPopDlg;
    auto pointer = std::make_shared<CPointer>(CRect{0, 0, 40, 20}, 3);
    pointer->typeCode = type_code::CPointer;
    CGroup g;
    ASSERT_TRUE(g.TakeMembers({bar, alarm, pop, pointer}, {0, 0, 300, 100}, 0));
    // The entry is set after TakeMembers so that nothing written while grouping can replace it.
    // Quarters are exact in a float, so the copy can be compared for equality.
    g.memberRects[3] = {0.25f, 0.5f, 0.75f, 1.0f};
    const auto copy = g.Clone();
    // The cast to a reference throws if the clone is not a CGroup, which ends the test before the
    // members are read.
    const auto& c = dynamic_cast<const CGroup&>(*copy);
    ASSERT_EQ(c.members.size(), 4u) << "alarm windows and pop-ups stay in the copy";
    EXPECT_EQ(c.memberCount, 4);
    EXPECT_NE(dynamic_cast<const CBar*>(c.members[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<const CAlarm*>(c.members[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<const CCondPopDlg*>(c.members[2].get()), nullptr);
    EXPECT_EQ(dynamic_cast<const CPointer&>(*c.members[3]).colour, 3u);
    EXPECT_EQ(c.memberRects[3], (MemberRect{0.25f, 0.5f, 0.75f, 1.0f})) << "entries follow their members";
}

TEST(DisplayObjects, TextObjectsFollowTheirText)
{
    CData d(10, 20, LogFont{}, "Arial", 0, 0, "%5.4f");
    // The rectangle starts empty, so the size checked below can come from Draw alone: six
    // characters of 6 units each.
    d.shapeRect = {10, 20, 10, 20};
    RecordingContext dc;
    d.Draw(dc);
    EXPECT_EQ(d.shapeRect, (CRect{10, 20, 10 + 6 * 6, 20 + 16})); // "AI-001", height 16
    EXPECT_EQ(d.highLimit, 0.9f);
    // Dragging a corner has no effect, because the rectangle is derived from the text and its
    // font.
    d.MoveHandleTo(3, 500, 500);
    EXPECT_EQ(d.shapeRect, (CRect{10, 20, 46, 36}));
    EXPECT_TRUE(dc.has("font Arial h16 e0"));

    CClock c({5, 5, 6, 6}, 5, 5, LogFont{}, "Arial", "", 0, 0);
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // The text passed at construction is empty; Draw fills formattedText from the stored seconds
    // and then sizes the rectangle to its eight characters, 48 wide.
    c.time.seconds = 1700000000;
    RecordingContext cc;
    c.Draw(cc);
    EXPECT_EQ(c.formattedText, "22:13:20");
    EXPECT_EQ(c.shapeRect, (CRect{5, 5, 5 + 8 * 6, 5 + 16}));
    c.OffsetForPaste();
    EXPECT_EQ(c.shapeRect, (CRect{35, 35, 83, 51}));
    EXPECT_EQ(c.textOrigin, (CPoint{105, 105}));
}

} // namespace
} // namespace dcs::graphics
