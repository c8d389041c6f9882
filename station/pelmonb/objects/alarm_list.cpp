// PelmonB's in-picture alarm list: line states, texts and drawing.
#include "station/pelmonb/objects/alarm_list.h"

#include "platform/text/text.h"
#include "protocol/live_value_areas.h"
#include "station/core/point_lookups.h"
#include "station/objects/station_display.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace dcs::station::pelmonb {

// Draws a table of alarm lines inside a picture, working on a list of entries that is reached
// through the display and changed in place. Each DrawDynamic call marks blank entries, takes in
// new alarms, updates states, and turns the entries into padded cell texts in m_rows, which
// DrawLines then measures and paints. The order matters, because later steps recognise an empty
// line by the marker set in the first one. Without a list, the cell texts from earlier are drawn
// as they stand.
DCS_IMPLEMENT_SERIAL(CAlarm, &station::CAlarm::classCRuntime, 1)

namespace {

constexpr int kMaxLines = static_cast<int>(DisplayedAlarmList::kEntries);

// Tests for the marker, not for an empty string, so it holds for blank entries only after
// MarkEmptyLines has run.
bool IsEmpty(const AlarmEntry& e) { return e.name == kEmptyAlarmTag; }

} // namespace

CAlarm::CAlarm()
{
    // Gives each cell a text from the start, so DrawLines has something to measure even before any
    // line has been formatted.
    for (Row& r : m_rows)
        r.fill(" ");
}

void CAlarm::Serialize(CArchive& ar)
{
    // Calls graphics::CAlarm directly instead of the runtime base station::CAlarm, so the archive
    // layout is the one that class reads and writes.
    graphics::CAlarm::Serialize(ar); // NOLINT(bugprone-parent-virtual-call)
}

// A negative line count gives 0, and one beyond the list's size gives kMaxLines, which keeps the
// row index in DrawLines within range.
int CAlarm::ShownLines() const { return std::clamp(lineCount, 0, kMaxLines); }

void CAlarm::MarkEmptyLines(DisplayedAlarmList& displayed)
{
    for (AlarmEntry& e : displayed.entries)
        if (e.name.empty() && e.pointKind == 0 && e.pointNumber == 0)
            e.name = kEmptyAlarmTag;
}

void CAlarm::UpdateLineStates(DisplayedAlarmList& displayed, const StationPoints& points)
{
    // Digital lines whose point reports bit 0x01 are left as they are.
    std::vector<std::pair<std::size_t, AlarmEntry>> kept;
    // Copies are taken before the base class runs, because it updates the entries in place.
    for (std::size_t i = 0; i < displayed.entries.size(); ++i) {
        const AlarmEntry& e = displayed.entries[i];
        if (!IsEmpty(e) && e.digital != 0 &&
            (FindPointAttribute(points, e.pointKind, e.pointNumber) & protocol::kStatusBad1) != 0)
            kept.emplace_back(i, e);
    }
    station::CAlarm::UpdateLineStates(displayed, points);
    // Puts back whole entries at their old indexes, undoing whatever the base class changed in
    // them.
    for (auto& [i, e] : kept)
        displayed.entries[i] = std::move(e);
}

std::string CAlarm::PadColumnText(int column, const std::string& text)
{
    // Width is measured with gbkLength rather than the string's size, as a Chinese character takes
    // two bytes in GBK but usually three in UTF-8. A text measured as 8 in a 10-wide column gains
    // two spaces; one at or over the width is returned uncut.
    const std::size_t width = column == alarm_column::Description ? 30 : 10;
    const std::size_t stored = gbkLength(text);
    return stored < width ? text + std::string(width - stored, ' ') : text;
}

void CAlarm::FormatLineTexts(const DisplayedAlarmList& displayed)
{
    for (std::size_t n = 0; n < DisplayedAlarmList::kEntries; ++n) {
        const AlarmEntry& e = displayed.entries[n];
        Row& row = m_rows[n];
        if (IsEmpty(e)) {
            row.fill(" ");
        } else {
            AlarmLineTexts t = LineTexts(e);
            // The order here fixes the column indexes that the padding and the columns flags use,
            // so the two must change together.
            row = {std::move(t.name),  std::move(t.description), std::move(t.value),
                   std::move(t.state), std::move(t.limit),       std::move(t.time)};
        }
        // Empty rows are padded too, so their cells get the same stored width as short texts.
        for (int c = 0; c < kPelmonAlarmColumns; ++c)
            row[static_cast<std::size_t>(c)] = PadColumnText(c, row[static_cast<std::size_t>(c)]);
    }
}

void CAlarm::DrawDynamic(DrawContext& dc)
{
    const AlarmSources* sources = display ? &display->alarms : nullptr;
    DisplayedAlarmList* displayed = sources ? sources->displayed : nullptr;
    // Has to come before everything else that asks whether a line is empty.
    if (displayed)
        MarkEmptyLines(*displayed);
    if (displayed && sources->database && sources->points && sources->newAlarms) {
        FillAlarmTableTexts(*sources->newAlarms, *sources->database);
        // With no lines shown, new alarms are not moved into the list, though the lines already
        // there still get their states and texts updated.
        if (ShownLines() > 0) {
            SelectNewAlarms(*sources->newAlarms, *displayed);
            ScrollIn(*displayed);
        }
        UpdateLineStates(*displayed, *sources->points);
        FillLineTexts(*displayed, *sources->database);
    }
    // Needs just the list, so existing lines are formatted even when the database, points or new
    // alarms are absent.
    if (displayed)
        FormatLineTexts(*displayed);
    DrawLines(dc, displayed);
}

void CAlarm::DrawLines(DrawContext& dc, const DisplayedAlarmList* displayed)
{
    const int lines = ShownLines();
    if (lines == 0)
        return;
    dc.Save();
    // The font is set before any height or width is measured, since both depend on it.
    dc.SetFont(AlarmLineFont());
    const int lineHeight = dc.TextHeight();
    const auto shown = [this](int c) { return columns[static_cast<std::size_t>(c)] == 1; };
    int listWidth = 0;
    // Row 0 stands for the whole list here; the padding is what gives its cells their width even
    // when the line is empty.
    for (int c = 0; c < kPelmonAlarmColumns; ++c)
        if (shown(c))
            listWidth += dc.TextWidth(m_rows[0][static_cast<std::size_t>(c)]);
    dc.SetPen(LogPen{PS_SOLID, {1, 1}, backgroundColour});
    dc.SetBrush(LogBrush{BS_SOLID, backgroundColour, 0});
    dc.Rectangle({shapeRect.left, shapeRect.top, shapeRect.left + listWidth, shapeRect.bottom});
    dc.SetBackground(true, backgroundColour);
    for (int i = 0; i < lines; ++i) {
        // Lines are painted from the end of the list: the top line shows entry kMaxLines - 1, the
        // next kMaxLines - 2, and so on downwards.
        const auto n = static_cast<std::size_t>(kMaxLines - 1 - i);
        // Without a list there is no restored flag to read, and the alarm colour is used.
        const bool restored = displayed && displayed->entries[n].restored == 1;
        dc.SetTextColor(restored ? recoveryColour : alarmColour);
        int x = shapeRect.left;
        for (int c = 0; c < kPelmonAlarmColumns; ++c) {
            // A hidden column is skipped before x advances, so the columns after it close up and
            // leave no gap.
            if (!shown(c))
                continue;
            const std::string& text = m_rows[n][static_cast<std::size_t>(c)];
            dc.Text(x, shapeRect.top + i * lineHeight, text);
            x += dc.TextWidth(text);
        }
    }
    dc.Restore();
}

} // namespace dcs::station::pelmonb
