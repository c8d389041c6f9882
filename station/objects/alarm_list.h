// The station's in-picture alarm list (type code 21): on every tick it takes from this refresh's
// new alarms those that pass its station, group and priority filters, pushes them into the
// station-wide displayed list (the newest on the top line), refreshes every line's state from its
// point ("恢复" once the point is back inside its limits or off its alarm state) and draws its
// `lines` newest lines in six columns, each column shown or hidden by its flag. Its full repaint
// draws nothing: the list appears at the next tick.
#pragma once

#include "graphics/model/alarm_window.h"
#include "station/core/alarm_table.h"
#include "station/objects/station_object.h"

#include <array>
#include <string>

namespace dcs {
struct PointDatabase;
}

namespace dcs::station {

class StationPoints;

// The columns: alarm time, tag, alarm text, value, limit (or alarm value), description.
inline constexpr int kAlarmColumns = 6;
// The pixels added before each column is drawn.
inline constexpr std::array<int, kAlarmColumns> kAlarmColumnOffsets{0, 80, 240, 100, 80, 140};
// The column padded to 30 bytes; the others are padded to 10.
inline constexpr int kAlarmLimitColumn = 4;
// The longest description shown, in bytes of its stored form.
inline constexpr std::size_t kAlarmDescriptionBytes = 30;

// The texts of one line before padding: the alarm time "%H:%M:%S", the tag, the alarm text, the
// value ("%5.2f", a digital one "%5.0f"), the crossed limit ("%5.2f", a digital line its alarm
// value) and the description cut to its first 30 bytes.
struct AlarmLineTexts {
    std::string time, name, state, value, limit, description;
};
AlarmLineTexts LineTexts(const AlarmEntry& e);

class CAlarm : public graphics::CAlarm, public StationObject {
    DCS_DECLARE_SERIAL(CAlarm)
public:
    using Row = std::array<std::string, kAlarmColumns>;

    CAlarm();

    // The record; loading refuses a line count outside 1 to 100.
    void Serialize(CArchive& ar) override;
    // The list is drawn by the tick only.
    void Draw(DrawContext&) override {}

    // The tick: the steps below over the display's alarm sources (when it has them), then the
    // drawing.
    void DrawDynamic(DrawContext& dc);
    // A new alarm list empties the station's displayed list once, when it comes into a display
    // (its picture read and attached), so that a second list of the same picture does not empty
    // what the first has taken at their first tick; a list given a display otherwise does so at
    // its first tick.
    void EmptyDisplayedListOnce();

    // Completes this refresh's new alarms from their points' records.
    static void FillAlarmTableTexts(NewAlarmTable& table, const PointDatabase& database);
    // This tick's alarms of the list: the new ones that pass the filters and are not shown yet,
    // at most `lines`.
    void SelectNewAlarms(const NewAlarmTable& table, const DisplayedAlarmList& displayed);
    // 1 when a shown line (the newest `lines` of the displayed list) holds that point; empty
    // lines hold none.
    int IsInAlarmTable(const DisplayedAlarmList& displayed, int kind, int number) const;
    // The selected alarms pushed onto the displayed list, the first on top.
    void ScrollIn(DisplayedAlarmList& displayed) const;
    // The state, alarm text, value and time of every line from its point.
    static void UpdateLineStates(DisplayedAlarmList& displayed, const StationPoints& points);
    // The record fields of every line.
    static void FillLineTexts(DisplayedAlarmList& displayed, const PointDatabase& database);
    // The six texts of every row, blanks for an empty line, each padded.
    void FormatLineTexts(const DisplayedAlarmList& displayed);
    // Blanks appended up to 30 bytes (column 4) or 10 (the others); longer texts are kept.
    static std::string PadColumnText(int column, const std::string& text);

    int selectedCount() const { return m_selectedCount; }
    const AlarmEntry& selected(int i) const { return m_selected[static_cast<std::size_t>(i)]; }
    const Row& row(int i) const { return m_rows[static_cast<std::size_t>(i)]; }

private:
    // The drawing of the lines from the rows and the displayed list's restored flags.
    void DrawLines(DrawContext& dc, const DisplayedAlarmList* displayed);

    bool m_clearPending = true;
    std::array<AlarmEntry, DisplayedAlarmList::kEntries> m_selected{};
    int m_selectedCount = 0;
    std::array<Row, DisplayedAlarmList::kEntries> m_rows;
};

// The font of the lines: "宋体" 15, normal weight, swiss family.
LogFont AlarmLineFont();

} // namespace dcs::station
