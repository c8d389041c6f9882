// What the dialogs of the display objects show and give back: the point browse dialog 196, the
// colour-band dialogs 160 and 161, the data dialog 165, the bar dialog 157, the alarm settings 199,
// the time format dialog 166, the conditional pop-up's dialogs 212 and 171 and the pointer dialog
// 183. Each object keeps its dialogs' data for its whole life; it presets the data, the dialog
// edits it, and the object takes it back only after OK.
#pragma once

#include "platform/draw/draw_context.h"
#include "platform/draw/geometry.h"

#include <array>
#include <string>
#include <utility>

namespace dcs::graphics {

// Point kinds of the browse dialog, in the order of its kind buttons.
namespace point_kind {
inline constexpr int AI = 0, TC = 1, RT = 2, AO = 3, DI = 4, DO = 5, AM = 6, DM = 7, TM = 8;
inline constexpr int kCount = 9;
} // namespace point_kind

// The station number that stands for external data, shown as "外部数据".
inline constexpr int kExternalDataStation = 50;

// Kind filters of the browse dialog.
namespace kind_filter {
inline constexpr int Analog = 0, Digital = 1, All = -1;
}

// Dialog 196 "数据库浏览：". The caller presets station, number, kind and tag (and where it wants
// them the kind filter and the outputs-only flag); OK leaves the browsed point in them.
struct BrowseState {
    int station = 0;
    int number = 0;
    int kind = -1;
    std::string tag;
    std::string description;
    int kindFilter = kind_filter::Analog;
    bool outputsOnly = false;
};

// The point of `from` (station, number, kind, tag and description) into `to`; its filters stay.
inline void TakeBrowsedPoint(BrowseState& to, const BrowseState& from)
{
    to.station = from.station;
    to.number = from.number;
    to.kind = from.kind;
    to.tag = from.tag;
    to.description = from.description;
}

// A browse state holding a point: station, number, kind and tag (the filter as built).
inline BrowseState BrowseOf(int station, int number, int kind, std::string tag)
{
    BrowseState b;
    b.station = station;
    b.number = number;
    b.kind = kind;
    b.tag = std::move(tag);
    return b;
}

// A set of five value bands: on flag, colours, limits and the colour combo entries.
struct ColourBands {
    int on = 0;
    std::array<Color, 5> colours{};
    std::array<double, 5> limits{1.0, 1.0, 1.0, 1.0, 1.0};
    std::array<int, 5> indices{15, 15, 15, 15, 15};
};

// The owner type of the band dialogs that retitles their colour column: the data object's code.
inline constexpr int kDataObjectOwnerType = 15;

// Dialogs 160 "模拟量前景颜色：" and 161 "模拟量填充色:".
struct BandDialogData {
    std::array<Color, 5> colours{};
    std::array<int, 5> indices{-1, -1, -1, -1, -1};
    int ownerType = 0; // 15 (data object) retitles the colour column
    std::array<double, 5> values{};
    std::string pointTag;
    BrowseState browse;
};

// Dialog 165 "动态数据点属性:".
struct DataDialogData {
    BandDialogData textBands;       // dialog 160
    BandDialogData backgroundBands; // dialog 161
    LogFont font;
    std::string faceName;
    int fontChosen = 0;
    BrowseState browse;
    int backgroundBandsOn = 0; // "修改显示背景颜色"
    int textBandsOn = 0;       // "修改显示文字颜色"
    int showUnit = 0;          // "显示单位"
    std::string pointName;     // edit 1207
    std::string formatText;    // edit 1315: between "%" and "f"
    int transparent = 0;       // "文字透明"
};

// Dialog 157 "棒图对话框：".
struct BarDialogData {
    Color background = 0;
    int backgroundIndex = 0;
    Color bar = 0;
    int barIndex = 0;
    int direction = -1; // "垂直向上", "水平向右", "垂直向下", "水平向左"
    BrowseState browse;
    BandDialogData bands; // dialog 161
    std::string pointName;
    int maxFill = 0;
    double maxValue = 0.0;
    int minFill = 0;
    double minValue = 0.0;
    int bandsOn = 0;
};

// Dialog 199 "报警配置：".
struct AlarmDialogData {
    Color recovery = 0;
    int recoveryIndex = 0;
    Color background = 0;
    int backgroundIndex = 0;
    Color alarm = 0;
    int alarmIndex = 0;
    int station = 0; // 0 all stations
    int group = 0;   // 0 all groups, n the n-th group name
    int priority = -1;
    // point name, description, current value, alarm state, alarm value, alarm time
    std::array<int, 6> columns{};
};

// Dialog 166 "时间格式:".
struct TimeFormatData {
    int formatIndex = 0;
    LogFont font;
    std::string faceName;
    int fontChanged = 0;
    int transparent = 0;
};

// Dialog 212 "满足条件弹出对话框：".
struct CondPopSetData {
    BrowseState browse;
    std::string pointName;
    int condition = -1; // "=0", "=1"
};

// Dialog 171 "弹出窗口属性：".
struct PopupWindowData {
    std::string name; // bare file name of the ".wnd" picture
    std::string path;
    int x = 0, y = 0, width = 0, height = 0;
};

// The largest travel of the pointer dialog's "最大移动距离".
inline constexpr int kLargestPointerTravel = 500;

// Dialog 183 "指针对话框".
struct PointerDialogData {
    double maxValue = 0.0;
    double minValue = 0.0;
    int travel = 0;
    int direction = -1; // "由左至右", "由上至下", "由右至左", "由下至上"
    std::string pointName;
    BrowseState browse;
};

} // namespace dcs::graphics
