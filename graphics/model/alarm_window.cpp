// CAlarm: record, title preview, height reshaping and the settings dialog's preset and write-back.
#include "graphics/model/alarm_window.h"

#include "graphics/model/picture_geometry.h"
#include "graphics/model/property_dialogs.h"
#include "graphics/model/record_io.h"
#include "platform/text/text.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace dcs::graphics {

DCS_IMPLEMENT_SERIAL(CAlarm, &CDraw::classCRuntime, 1)

CAlarm::CAlarm() : RectShape(0, false) {}

CAlarm::CAlarm(const CRect& rect)
    : RectShape(0, false), colourC(0xFF0000), colourAIndex(9), colourBIndex(0), colourCIndex(12), backgroundIndex(0),
      alarmIndex(9), recoveryIndex(10), stationFilter(1)
{
    // Both rectangles are kept equal, here and after each handle move.
    shapeRect = rect;
    position = rect;
}

void CAlarm::Serialize(CArchive& ar)
{
    // The order of the exchanges is the record's layout, so moving one would misread stored
    // pictures. The indices of colourA, colourB and colourC are not part of the record.
    CDraw::Serialize(ar);
    ExchangeRect(ar, shapeRect);
    for (Color* c : {&colourA, &colourB, &backgroundColour, &alarmColour, &colourC, &recoveryColour})
        ExchangeColour(ar, *c);
    ar.ExchangeAll(lineCount, stationFilter, groupFilter, priority, alarmIndex, backgroundIndex, recoveryIndex);
    for (int& c : columns)
        ar.Exchange(c);
}

void CAlarm::MoveHandleTo(int n, int, int y)
{
    // Handles 1 and 2 move the top edge and 3 and 4 the bottom one; the x coordinate is ignored,
    // so the width never changes. The rectangle is normalised afterwards because one edge can be
    // dragged past the other.
    if (n == 1 || n == 2)
        shapeRect.top = y;
    else if (n == 3 || n == 4)
        shapeRect.bottom = y;
    shapeRect = NormalizeRect(shapeRect);
    position = shapeRect;
}

int AlarmLineCount(int height, int lineHeight)
{
    if (lineHeight <= 0 || height <= 0)
        return 0;
    // A partly fitting last line is dropped: a height of 100 with lines of 16 gives 6.
    return height / lineHeight;
}

std::string PaddedAlarmTitle(const char* title)
{
    // The length is counted in GBK bytes, not in the UTF-8 bytes of the string. Four Chinese
    // characters take 8 bytes in GBK and 12 in UTF-8, so they get 6 spaces. The comparison
    // precedes the subtraction because the sizes are unsigned and would wrap.
    const std::size_t stored = utf8ToGbk(title).size();
    return std::string(title) + std::string(stored < 14 ? 14 - stored : 0, ' ');
}

namespace {

// Floor of a / b for b > 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The lines [first, end) of `count` lines `height` high from `top` that can show within `clip`:
// those whose cells meet it, and one more on either side for glyphs reaching over their cells.
std::pair<int, int> visibleLines(const std::optional<CRect>& clip, int top, int height, int count)
{
    if (!clip || height <= 0)
        return {0, count};
    if (clip->right <= clip->left || clip->bottom <= clip->top)
        return {0, 0};
    // With top 0, height 16 and a clip from 100 to 150, the cells met are 6 to 9, so first is 5
    // and end is 11, which is exclusive. Floor division matters for a clip starting above the
    // window, where plain division would round towards zero.
    const std::int64_t first = floorDiv(std::int64_t{clip->top} - top, height) - 1;
    const std::int64_t end = floorDiv(std::int64_t{clip->bottom} - 1 - top, height) + 2;
    return {static_cast<int>(std::clamp<std::int64_t>(first, 0, count)),
            static_cast<int>(std::clamp<std::int64_t>(end, 0, count))};
}

} // namespace

void CAlarm::Draw(DrawContext& dc)
{
    dc.Save();
    dc.SetPen(LogPen{PS_SOLID, {1, 1}, backgroundColour});
    dc.SetBrush(LogBrush{BS_SOLID, backgroundColour, 0});
    dc.Rectangle(shapeRect);
    LogFont font;
    font.height = kAlarmFontHeight;
    font.faceName = kAlarmFontFace;
    dc.SetFont(font);
    // Measured after SetFont, since the height depends on the selected font. The line count stored
    // in the record is thus refreshed by each drawing.
    const int lineHeight = dc.TextHeight();
    lineCount = AlarmLineCount(RectHeight(shapeRect), lineHeight);
    dc.SetBackground(true, backgroundColour);
    // Narrowed before ClipBox is asked below, so that the visible lines are worked out from the
    // window's own area.
    dc.IntersectClipRect(shapeRect);
    // Every line writes the same titles at the same places: they are padded and measured once.
    struct Title {
        std::string text;
        int x = 0;
    };
    std::vector<Title> titles;
    std::int64_t x = shapeRect.left;
    for (const char* title : kAlarmColumnTitles) {
        std::string text = PaddedAlarmTitle(title);
        const int width = dc.TextWidth(text);
        // The first title that would reach the right edge ends the row, and later ones are not
        // tried even if narrower. From 0 to 300 with titles 100 wide, the third stops at 200 >=
        // 200, leaving two.
        if (x >= static_cast<std::int64_t>(shapeRect.right) - width)
            break;
        titles.push_back({std::move(text), static_cast<int>(x)});
        x += width;
    }
    // Only the lines that can show are written, however high the window.
    const auto [first, end] = titles.empty() ? std::pair{0, 0}
                                             : visibleLines(dc.ClipBox(), shapeRect.top, lineHeight, lineCount);
    for (int line = first; line < end; ++line) {
        // The colour follows the line's number in the window, not its place in the loop, so a
        // partial repaint keeps the alternation.
        dc.SetTextColor(line % 2 == 0 ? alarmColour : recoveryColour);
        const int y = static_cast<int>(shapeRect.top + std::int64_t{line} * lineHeight);
        for (const Title& t : titles)
            dc.Text(t.x, y, t.text);
    }
    // The clip is lifted before the handles are drawn, so the window's rectangle does not cut
    // them.
    dc.ResetClip();
    dc.Restore();
    if (selected == 1)
        InvertHandles(dc);
}

void PresetAlarmDialog(const CAlarm& o, AlarmDialogData& d)
{
    // The same fields are written back by ApplyAlarmDialog; a field added to one must be added to
    // the other or an edit is lost.
    d.alarmIndex = o.alarmIndex;
    d.alarm = o.alarmColour;
    d.backgroundIndex = o.backgroundIndex;
    d.background = o.backgroundColour;
    d.recoveryIndex = o.recoveryIndex;
    d.recovery = o.recoveryColour;
    d.priority = o.priority;
    d.columns = o.columns;
    d.station = o.stationFilter;
    d.group = o.groupFilter;
}

void ApplyAlarmDialog(const AlarmDialogData& d, CAlarm& o)
{
    o.alarmColour = d.alarm;
    o.alarmIndex = d.alarmIndex;
    o.backgroundColour = d.background;
    o.backgroundIndex = d.backgroundIndex;
    o.recoveryColour = d.recovery;
    o.recoveryIndex = d.recoveryIndex;
    o.stationFilter = d.station;
    o.priority = d.priority;
    o.groupFilter = d.group;
    o.columns = d.columns;
}

bool CAlarm::EditProperties(PropertyDialogs& dialogs)
{
    // The dialog data outlives this call, so it is filled anew each time; entries left from a
    // cancelled run are overwritten, and the object itself changes only after confirmation.
    PresetAlarmDialog(*this, dialog);
    if (!dialogs.RunAlarmDialog(dialog))
        return false;
    ApplyAlarmDialog(dialog, *this);
    return true;
}

} // namespace dcs::graphics
