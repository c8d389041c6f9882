// CAlarm: the rectangle in which the stations list current alarms, one a line, in up to six columns
// (type code 21). The editor draws the column titles on every line that fits; only the height can
// be changed by the handles. Paste leaves it out; a group copy keeps it with the group.
#pragma once

#include "graphics/model/display_dialog_data.h"
#include "graphics/model/rect_shape.h"

#include <array>
#include <string>

namespace dcs::graphics {

// The font of the alarm lines and the titles of the six columns.
inline constexpr const char* kAlarmFontFace = "宋体";
inline constexpr int kAlarmFontHeight = 15;
inline constexpr std::array<const char*, 6> kAlarmColumnTitles{"点名", "说明", "当前值", "状态", "报警值", "报警时间"};

class CAlarm : public RectShape {
    DCS_DECLARE_SERIAL(CAlarm)
public:
    CAlarm();
    // The creation constructor: station filter 1, group filter 0.
    explicit CAlarm(const CRect& rect);

    void Serialize(CArchive& ar) override;
    void OffsetForPaste() override {}
    // Handles 1 and 2 move the top edge, 3 and 4 the bottom edge; the width never changes.
    void MoveHandleTo(int n, int x, int y) override;
    bool EditProperties(PropertyDialogs& dialogs) override;
    void Draw(DrawContext& dc) override;

    Color colourA = 0xFF;
    Color colourB = 0;
    Color backgroundColour = 0;
    Color alarmColour = 0xFF;
    Color colourC = 0x8000;
    Color recoveryColour = 0xFF00;
    int colourAIndex = 15, colourBIndex = 15, colourCIndex = 15; // not stored
    int backgroundIndex = 15, alarmIndex = 15, recoveryIndex = 6;
    int lineCount = 10;
    int priority = 0;
    int stationFilter = 0;
    int groupFilter = 0;
    // point name, description, current value, alarm state, alarm value, alarm time
    std::array<int, 6> columns{1, 1, 1, 1, 1, 1};
    AlarmDialogData dialog; // dialog 199, kept with the object (not stored)
};

// The lines that fit a window `height` high with lines `lineHeight` high (0 for a window lower than
// one line or lines of no height).
int AlarmLineCount(int height, int lineHeight);
// A column title padded with blanks to 14 bytes of its stored (GBK) form.
std::string PaddedAlarmTitle(const char* title);

// Dialog 199 preset from the object, with the stored station and group filters preselected.
void PresetAlarmDialog(const CAlarm& object, AlarmDialogData& d);
void ApplyAlarmDialog(const AlarmDialogData& d, CAlarm& object);

} // namespace dcs::graphics
