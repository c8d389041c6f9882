// The station's alarm list: selection, scrolling, line states, texts and drawing.
#include "station/objects/alarm_list.h"

#include "graphics/model/record_io.h"
#include "pointdb/point_database.h"
#include "platform/text/text.h"
#include "protocol/live_value_areas.h"
#include "station/core/point_lookups.h"
#include "station/objects/station_display.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace dcs::station {

// Keeps and draws a list of alarms on a station picture, the latest at the top. DrawDynamic does
// the work at each draw: it completes the new-alarm table from the point database, selects entries
// that pass the filters and are not yet shown, scrolls them into the displayed list, refreshes
// their states from the live points, then formats and draws the rows. The displayed list is
// reached through the display and keeps its lines between draws, while the selection and the
// formatted texts are members of the object. The order of the steps matters, since later ones read
// fields that earlier ones fill.
DCS_IMPLEMENT_SERIAL(CAlarm, &graphics::CAlarm::classCRuntime, 1)

namespace {

constexpr int kMaxLines = static_cast<int>(DisplayedAlarmList::kEntries);
// The int32 fields of the record behind the line count.
constexpr std::size_t kBytesAfterLineCount = 12 * 4;

// An unused entry is marked by its name alone. Since TakeCommon overwrites the name, code that
// fills displayed entries must test this first.
bool IsEmpty(const AlarmEntry& e) { return e.name == kEmptyAlarmTag; }

// The record fields that every point kind with alarms has.
template <class Record>
void TakeCommon(AlarmEntry& e, const Record& r)
{
    e.station = r.m_station;
    e.group = r.m_alarmGroup;
    e.name = r.m_tag;
    e.description = r.m_description;
    e.priority = r.m_alarmLevel;
}

template <class Record>
void TakeAnalog(AlarmEntry& e, const Record& r)
{
    // Reads e.status, so the status must be current before the call; with none of the four limit
    // bits set, crossedLimit keeps its former value.
    TakeCommon(e, r);
    e.highLimit = r.m_highLimit;
    e.lowLimit = r.m_lowLimit;
    e.highHighLimit = r.m_highHighLimit;
    e.lowLowLimit = r.m_lowLowLimit;
    // The later bit wins.
    if (e.status & protocol::kStatusHigh)
        e.crossedLimit = r.m_highLimit;
    if (e.status & protocol::kStatusLow)
        e.crossedLimit = r.m_lowLimit;
    // With a high limit of 80 and a high-high limit of 90, a status with both bits ends with 90,
    // the outer limit.
    if (e.status & protocol::kStatusHighHigh)
        e.crossedLimit = r.m_highHighLimit;
    if (e.status & protocol::kStatusLowLow)
        e.crossedLimit = r.m_lowLowLimit;
}

template <class Record>
void TakeDigital(AlarmEntry& e, const Record& r)
{
    TakeCommon(e, r);
    // UpdateLineStates compares the live state with this value to tell an alarm from a restored
    // point.
    e.alarmValue = r.m_alarmValue;
}

// The entry's fields from the first record of its kind and number; other kinds and points that
// are not in their list leave it as it is.
void FillFromRecord(AlarmEntry& e, const PointDatabase& db)
{
    switch (static_cast<PointKind>(e.pointKind)) {
    case PointKind::AI:
        if (const auto* r = findPoint(db.listDataAI, e.pointNumber)) {
            TakeAnalog(e, *r);
            e.card = r->m_cardNumber;
        }
        break;
    case PointKind::TC:
        if (const auto* r = findPoint(db.listDataTC, e.pointNumber)) {
            TakeAnalog(e, *r);
            e.card = r->m_cardNumber;
        }
        break;
    case PointKind::RT:
        if (const auto* r = findPoint(db.listDataRT, e.pointNumber)) {
            TakeAnalog(e, *r);
            e.card = r->m_cardNumber;
        }
        break;
    case PointKind::AM:
        if (const auto* r = findPoint(db.listDataAM, e.pointNumber)) {
            TakeAnalog(e, *r);
            // Set to 0 so that no card number from before stays in the entry; DM below does the
            // same.
            e.card = 0;
        }
        break;
    case PointKind::DI:
        if (const auto* r = findPoint(db.listDataDI, e.pointNumber)) {
            TakeDigital(e, *r);
            e.card = r->m_cardNumber;
        }
        break;
    case PointKind::DM:
        if (const auto* r = findPoint(db.listDataDM, e.pointNumber)) {
            TakeDigital(e, *r);
            e.card = 0;
        }
        break;
    default: break;
    }
}

std::string Format(const char* format, double v)
{
    char buffer[64];
    // snprintf cuts an overlong number to 63 characters and still ends the string, so a huge value
    // cannot overrun the buffer.
    std::snprintf(buffer, sizeof buffer, format, v);
    return buffer;
}

// Gives the local time of day, or an empty text if the conversion fails. HH:MM:SS with its end
// mark takes 9 of the 16 bytes.
std::string TimeText(std::int32_t seconds)
{
    const std::time_t t = seconds;
    std::tm local{};
    if (!localtime_r(&t, &local))
        return {};
    char buffer[16];
    std::strftime(buffer, sizeof buffer, "%H:%M:%S", &local);
    return buffer;
}

// At most the first `bytes` bytes of the stored form, never half a character.
std::string CutToStoredBytes(const std::string& text, std::size_t bytes)
{
    const std::string gbk = utf8ToGbk(text);
    // Text that fits is returned as it came, without a second conversion.
    if (gbk.size() <= bytes)
        return text;
    // With a limit of 5 bytes, three Chinese characters of two bytes each become two characters, 4
    // bytes.
    return gbkToUtf8(gbkWholePrefix(gbk, bytes));
}

} // namespace

// The texts come in column order: time, name, state, value, limit, description. A digital entry
// shows its state without decimals and, in place of a crossed limit, the state that counts as
// alarm.
AlarmLineTexts LineTexts(const AlarmEntry& e)
{
    const bool analog = e.digital == 0;
    return {TimeText(e.alarmTime),
            e.name,
            std::string(e.alarmText),
            analog ? Format("%5.2f", e.analogValue) : Format("%5.0f", e.digitalValue),
            analog ? Format("%5.2f", e.crossedLimit) : std::to_string(e.alarmValue),
            CutToStoredBytes(e.description, kAlarmDescriptionBytes)};
}

LogFont AlarmLineFont()
{
    LogFont f;
    f.height = graphics::kAlarmFontHeight;
    f.weight = 400;
    f.pitchAndFamily = 0x20; // swiss
    f.faceName = graphics::kAlarmFontFace;
    return f;
}

// The rows start with single blanks, so DrawLines has texts to measure and draw even before a
// displayed list is connected.
CAlarm::CAlarm()
{
    colourA = 0x0000FF;
    colourB = 0;
    backgroundColour = 0;
    alarmColour = 0x0000FF;
    colourC = 0x008000;
    recoveryColour = 0x800000;
    for (Row& r : m_rows)
        r.fill(" ");
}

// The check needs the line count that the base class has just read. Its position is found by going
// back from the end of the record: 48 bytes for the twelve fields behind it and 4 for the count
// itself.
void CAlarm::Serialize(CArchive& ar)
{
    graphics::CAlarm::Serialize(ar);
    if (ar.IsLoading())
        graphics::CheckLoadedCount(ar, lineCount, 1, kMaxLines, "alarm list line count",
                                   ar.offset() - kBytesAfterLineCount - 4);
}

// Must run before SelectNewAlarms, whose filters read the station, group and priority filled in
// here. The count is clamped so that a bad one cannot lead outside the array.
void CAlarm::FillAlarmTableTexts(NewAlarmTable& table, const PointDatabase& database)
{
    const int count = std::clamp(table.count, 0, static_cast<int>(NewAlarmTable::kEntries));
    for (int i = 0; i < count; ++i)
        FillFromRecord(table.entries[static_cast<std::size_t>(i)], database);
}

// Searches just the visible part, the last lineCount entries. A point that has moved further to
// the front no longer counts as shown and can be selected again.
int CAlarm::IsInAlarmTable(const DisplayedAlarmList& displayed, int kind, int number) const
{
    const int lines = std::clamp(lineCount, 1, kMaxLines);
    for (int i = kMaxLines - lines; i < kMaxLines; ++i) {
        const AlarmEntry& e = displayed.entries[static_cast<std::size_t>(i)];
        if (!IsEmpty(e) && e.pointKind == kind && e.pointNumber == number)
            return 1;
    }
    return 0;
}

// Takes entries in table order until lineCount are selected; further ones must wait for a later
// draw. A filter of 0 lets through any station or group, and an entry needs at least the object's
// priority: with priority 3, a 2 is skipped and a 3 is kept.
void CAlarm::SelectNewAlarms(const NewAlarmTable& table, const DisplayedAlarmList& displayed)
{
    m_selectedCount = 0;
    const int lines = std::clamp(lineCount, 1, kMaxLines);
    const int count = std::clamp(table.count, 0, static_cast<int>(NewAlarmTable::kEntries));
    for (int i = 0; i < count && m_selectedCount < lines; ++i) {
        const AlarmEntry& e = table.entries[static_cast<std::size_t>(i)];
        if (e.digital != 0 && e.digital != 1)
            continue;
        if (stationFilter != 0 && stationFilter != e.station)
            continue;
        if (groupFilter != 0 && groupFilter != e.group)
            continue;
        if (e.priority < priority || IsInAlarmTable(displayed, e.pointKind, e.pointNumber))
            continue;
        // Stored as a copy, so the selection does not depend on the table afterwards.
        m_selected[static_cast<std::size_t>(m_selectedCount++)] = e;
    }
}

void CAlarm::ScrollIn(DisplayedAlarmList& displayed) const
{
    // With nothing selected the move below would have the same source and destination, which
    // std::move on ranges does not allow.
    if (m_selectedCount == 0)
        return;
    auto& list = displayed.entries;
    const auto n = static_cast<std::ptrdiff_t>(m_selectedCount);
    // Moves the entries n places to the front, so the n oldest drop out. With n = 2, entry 2
    // becomes entry 0 and the last two places are free. The selection is no larger than the list,
    // so begin() + n stays in range.
    std::move(list.begin() + n, list.end(), list.begin());
    // Filled from the back: the first selected entry takes the last place, which DrawLines shows
    // as the top line.
    for (int i = 0; i < m_selectedCount; ++i)
        list[static_cast<std::size_t>(kMaxLines - 1 - i)] = m_selected[static_cast<std::size_t>(i)];
}

// Refreshes the entries from the live points. Outside both limits and without the alarm bit, an
// analogue entry keeps its former text and restored flag, so a line changes only on a clear state.
void CAlarm::UpdateLineStates(DisplayedAlarmList& displayed, const StationPoints& points)
{
    for (AlarmEntry& e : displayed.entries) {
        if (IsEmpty(e))
            continue;
        e.status = FindPointAttribute(points, e.pointKind, e.pointNumber);
        const bool alarmed = (e.status & protocol::kStatusAlarmEnabled) != 0;
        // Taken only while the alarm bit is set, so a restored line keeps the time of its last
        // alarm.
        if (alarmed)
            e.alarmTime = FindPointFlag(points, e.pointKind, e.pointNumber);
        if (e.digital == 0) {
            if (alarmed) {
                e.alarmText = LimitAlarmText(e.status, kAlarmText);
                // A bad-value bit replaces the limit text set just before.
                if (e.status & (protocol::kStatusBad1 | protocol::kStatusBad2))
                    e.alarmText = kBadText;
                e.restored = 0;
            }
            e.analogValue = FindPointValue(points, e.pointKind, e.pointNumber);
            // Checked last, so a value within the limits wins over the texts above. Both
            // comparisons are strict: with limits 20 and 80, a value of 50 is restored and 80 is
            // not.
            if (e.lowLimit < e.analogValue && e.analogValue < e.highLimit) {
                e.alarmText = kRestoredText;
                e.restored = 1;
            }
        } else {
            const int v = GetDigitalPointField(points, e.pointKind, e.pointNumber);
            e.digitalValue = v;
            // Any state other than the alarm state counts as restored, whatever the alarm bit
            // says.
            const bool restored = v != e.alarmValue;
            e.alarmText = restored ? kRestoredText : kAlarmText;
            e.restored = restored ? 1 : 0;
        }
    }
}

// Runs after UpdateLineStates because the crossed limit is picked by the new status. Empty entries
// are skipped, as a record found for their kind and number would give them a name.
void CAlarm::FillLineTexts(DisplayedAlarmList& displayed, const PointDatabase& database)
{
    for (AlarmEntry& e : displayed.entries)
        if (!IsEmpty(e))
            FillFromRecord(e, database);
}

// Widths are counted in stored GBK bytes, where a Chinese character takes two: two such characters
// count as 4 and get 6 blanks in a column of 10. Longer text is left uncut.
std::string CAlarm::PadColumnText(int column, const std::string& text)
{
    const std::size_t width = column == kAlarmLimitColumn ? 30 : 10;
    const std::size_t stored = gbkLength(text);
    return stored < width ? text + std::string(width - stored, ' ') : text;
}

void CAlarm::FormatLineTexts(const DisplayedAlarmList& displayed)
{
    // Covers the whole list and not just the visible lines, since DrawLines measures row 0.
    for (std::size_t n = 0; n < DisplayedAlarmList::kEntries; ++n) {
        const AlarmEntry& e = displayed.entries[n];
        Row& row = m_rows[n];
        if (IsEmpty(e)) {
            // Clears the texts of an entry that was here before; the padding below then brings the
            // blanks to column width.
            row.fill(" ");
        } else {
            AlarmLineTexts t = LineTexts(e);
            row = {std::move(t.time),  std::move(t.name),  std::move(t.state),
                   std::move(t.value), std::move(t.limit), std::move(t.description)};
        }
        for (int c = 0; c < kAlarmColumns; ++c)
            row[static_cast<std::size_t>(c)] = PadColumnText(c, row[static_cast<std::size_t>(c)]);
    }
}

// Waits until a display with a list is connected; the flag stays set until then. Clearing once
// lets the lines live on through later draws.
void CAlarm::EmptyDisplayedListOnce()
{
    if (!m_clearPending || !display || !display->alarms.displayed)
        return;
    display->alarms.displayed->Clear();
    m_clearPending = false;
}

void CAlarm::DrawDynamic(DrawContext& dc)
{
    EmptyDisplayedListOnce();
    const AlarmSources* sources = display ? &display->alarms : nullptr;
    DisplayedAlarmList* displayed = sources ? sources->displayed : nullptr;
    // If one of the sources is missing, the list is not updated, but the lines it already holds
    // are still formatted and drawn.
    if (displayed && sources->database && sources->points && sources->newAlarms) {
        FillAlarmTableTexts(*sources->newAlarms, *sources->database);
        SelectNewAlarms(*sources->newAlarms, *displayed);
        ScrollIn(*displayed);
        UpdateLineStates(*displayed, *sources->points);
        FillLineTexts(*displayed, *sources->database);
    }
    if (displayed)
        FormatLineTexts(*displayed);
    DrawLines(dc, displayed);
}

// Draws the box and then the visible rows from the prepared texts. Columns not set to 1 add
// neither width nor offset, so the columns after them move left.
void CAlarm::DrawLines(DrawContext& dc, const DisplayedAlarmList* displayed)
{
    dc.Save();
    // Set before the measuring, as the text height and widths depend on the current font.
    dc.SetFont(AlarmLineFont());
    const int lineHeight = dc.TextHeight();
    int boxWidth = 0;
    // The box width comes from row 0 alone, relying on the padding to a common column width.
    for (int c = 0; c < kAlarmColumns; ++c)
        if (columns[static_cast<std::size_t>(c)] == 1)
            boxWidth += dc.TextWidth(m_rows[0][static_cast<std::size_t>(c)]);
    dc.SetPen(LogPen{PS_SOLID, {1, 1}, backgroundColour});
    dc.SetBrush(LogBrush{BS_SOLID, backgroundColour, 0});
    dc.Rectangle({shapeRect.left, shapeRect.top, shapeRect.left + boxWidth, shapeRect.bottom});
    dc.SetBackground(true, backgroundColour);
    const int lines = std::clamp(lineCount, 1, kMaxLines);
    for (int r = 0; r < lines; ++r) {
        const auto n = static_cast<std::size_t>(kMaxLines - 1 - r);
        // Without a displayed list the line counts as not restored and takes the alarm colour.
        const bool restored = displayed && displayed->entries[n].restored == 1;
        dc.SetTextColor(restored ? recoveryColour : alarmColour);
        int x = shapeRect.left;
        for (int c = 0; c < kAlarmColumns; ++c) {
            if (columns[static_cast<std::size_t>(c)] != 1)
                continue;
            // Offsets add up over the shown columns: with only columns 0 and 2 shown, column 2
            // starts at left + offset 0 + offset 2.
            x += kAlarmColumnOffsets[static_cast<std::size_t>(c)];
            dc.Text(x, shapeRect.top + r * lineHeight, m_rows[n][static_cast<std::size_t>(c)]);
        }
    }
    dc.Restore();
}

} // namespace dcs::station
