// PelmonB's in-picture alarm list (type code 21): on every tick it completes the station alarm
// table's entries from their points, takes those that pass its station, group and priority filters
// and are not among its last n shown lines (at most n), pushes them into the process-wide displayed
// list (index 99 the newest), refreshes every line's state from its point, and draws its n newest
// lines in the columns point name, description, current value, alarm state, alarm value and alarm
// time, each shown by its flag. Nothing is painted before the first tick. A stored line count
// above 100 shows 100 lines; 0 or less shows none and takes no alarm.
#pragma once

#include "station/objects/alarm_list.h"
#include "station/pelmonb/objects/pelmon_object.h"

#include <array>
#include <string>

namespace dcs::station::pelmonb {

// The columns in drawing order.
namespace alarm_column {
inline constexpr int Name = 0, Description = 1, Value = 2, State = 3, AlarmValue = 4, Time = 5;
}
inline constexpr int kPelmonAlarmColumns = 6;

class CAlarm : public station::CAlarm, public PelmonObject {
    DCS_DECLARE_SERIAL(CAlarm)
public:
    using Row = std::array<std::string, kPelmonAlarmColumns>;

    CAlarm();

    // The shared record; any line count loads (see ShownLines).
    void Serialize(CArchive& ar) override;

    // The tick: the steps below over the display's alarm sources (when it has them), then the
    // drawing.
    void DrawDynamic(DrawContext& dc);

    // The lines shown: the stored count, at most 100, none for 0 or less.
    int ShownLines() const;

    // Entries never filled (kind 0, number 0, no name) become empty lines ("--"), so that they
    // neither count as a shown alarm nor are drawn.
    static void MarkEmptyLines(DisplayedAlarmList& displayed);
    // The state of every line from its point; a digital line whose point has status bit 0x01
    // keeps what it shows.
    static void UpdateLineStates(DisplayedAlarmList& displayed, const StationPoints& points);
    // The six texts of every line (blanks for an empty line), each padded.
    void FormatLineTexts(const DisplayedAlarmList& displayed);
    // Blanks appended up to 30 bytes of the stored form (description) or 10 (the others).
    static std::string PadColumnText(int column, const std::string& text);

    const Row& row(int i) const { return m_rows[static_cast<std::size_t>(i)]; }

private:
    void DrawLines(DrawContext& dc, const DisplayedAlarmList* displayed);

    std::array<Row, DisplayedAlarmList::kEntries> m_rows;
};

} // namespace dcs::station::pelmonb
