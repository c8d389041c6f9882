// What the property dialogs of the picture objects show and give back: the animation sheet
// (page 219 "基本属性" with the link pages 220 "改变颜色", 221 "闪烁" and 222 "隐藏或移动"), the
// animation link dialog 140 "动画连接", the 3D shape sheet "3维图形属性" and the text dialog 193
// "文字属性：". An object fills the data before the dialog runs and reads it back after OK; the
// dialogs themselves only show and edit it.
#pragma once

#include "graphics/model/display_dialog_data.h"
#include "platform/draw/draw_context.h"
#include "platform/draw/geometry.h"

#include <array>
#include <string>

namespace dcs::graphics {

// A database point as a page shows it.
struct PointChoice {
    std::string name;
    int station = 0;
    int kind = 0;
    int number = 0;
    friend bool operator==(const PointChoice&, const PointChoice&) = default;
};

// A packed point: process station, block number, block type (0 "DEVICE" to 7 "ANMSEX") and bit.
struct PackedChoice {
    int station = 1;
    int block = 0;
    int type = 0;
    int bit = 0;
    friend bool operator==(const PackedChoice&, const PackedChoice&) = default;
};

// Page 219 "基本属性".
struct BasicPage {
    Color fillColour = 0;
    Color borderColour = 0;
    int patternEntry = 0;   // entry of the fill-style list
    int lineWidthIndex = 0; // entry of the line-width list: width - 1
    int left = 0;           // "左侧"
    int top = 0;            // "上方"
    int width = 0;          // "宽度"
    int height = 0;         // "高度"
    int ownerTypeCode = 0;  // 1 disables "移动", 24 "改变颜色" and "移动"
    bool changeColour = false; // "改变颜色"
    bool blink = false;        // "闪烁"
    bool hide = false;         // "隐藏"
    bool move = false;         // "移动"
    int linkKind = 0;
    std::string colourKindText, colourPointName;
    std::string blinkKindText, blinkPointName;
    std::string hideKindText, hidePointName;
    std::string moveKindText, movePointName;
    std::string blinkConditionText, hideConditionText;
    // The colour preview: the colours of the colour link and the label under each.
    std::array<Color, 5> summaryColours{};
    std::array<double, 5> summaryValues{};
    std::array<std::string, 5> summaryLabels{};
    int summaryCount = 0;
    friend bool operator==(const BasicPage&, const BasicPage&) = default;
};

// Page 220 "改变颜色": link kind 0 "模拟量连接", 1 "开关量连接", 2 "三位开关连接", 3 "打包点连接".
// The colours of a new page: blue, orange, green, red, yellow bands; green 0 and red 1; grey, red,
// green, yellow for the switch states.
struct ColourPage {
    int linkKind = 0;
    PointChoice analogPoint;
    std::array<double, 5> values{};
    std::array<Color, 5> colours{0xFF8000, 0x0080FF, 0x00FF00, 0x0000FF, 0x00FFFF};
    PointChoice digitalPoint;
    Color digitalColour0 = 0x00FF00, digitalColour1 = 0x0000FF;
    PointChoice firstPoint, secondPoint;
    std::array<Color, 4> switchColours{0x808080, 0x0000FF, 0x00FF00, 0x00FFFF}; // states "11", "10", "01", "00"
    PackedChoice packed;
    Color packedColour0 = 0x00FF00, packedColour1 = 0x0000FF;
};

// Page 221 "闪烁": choice 0 analog, 1 digital, 2 packed point.
struct BlinkPage {
    int choice = 0;
    PointChoice analogPoint;
    double value = 0.0;
    int condition = -1; // ">", "<=", "报警未确认"; -1 none chosen
    PointChoice digitalPoint;
    int state = -1; // "0", "1", "报警未确认"
    PackedChoice packed;
    int packedState = -1;
};

// Page 222 "隐藏或移动": choice 0 "模拟量隐藏", 1 "开关量隐藏", 2 "打包点隐藏", 3 "模拟量移动".
struct HideMovePage {
    int choice = 0;
    PointChoice analogPoint;
    double value = 0.0;
    int condition = -1;
    PointChoice digitalPoint;
    int state = -1;
    PackedChoice packed;
    int packedState = -1;
    PointChoice movePoint;
    double low = 0.0;  // "下限"
    double high = 0.0; // "上限"
    int distance = 0;  // "距离"
    int direction = -1; // "右", "左", "上", "下"
    int ownerTypeCode = 0;
};

// The animation property sheet: page 219 with its three link pages.
struct DynamicSheet {
    std::string title;
    BasicPage basic;
    ColourPage colour;
    BlinkPage blink;
    HideMovePage hideMove;
};

// The largest move of dialog 190's "最大移动距离".
inline constexpr int kLargestMoveDistance = 500;

// Link kinds of dialog 140: none, "模拟量连接", "开关量连接", "三位开关连接", "打包点连接".
namespace link_kind {
inline constexpr int None = -1, Analog = 0, Digital = 1, ThreePosition = 2, Packed = 3;
}

// Dialog 162 "可见属性:": condition 0 ">", 1 "<", 2 "=", 3 "报警未确认" (-1 none chosen).
struct VisibleDlgData {
    BrowseState browse;
    int condition = -1;
    double threshold = 0.0;
    std::string tag;
};

// Dialog 189 "开关量连接：": mode 1 digital or 3 packed point; condition 0 "0值时有效", 1 "1值时有效",
// 2 "报警未确认有效".
struct DigitalLinkDlgData {
    BrowseState browse;
    int mode = 0;
    int condition = -1;
    std::string tag;
};

// Dialogs 180 "开关量前景色：" and 181 "开关量背景颜色：" (181 is told the link kind).
struct DigitalColourDlgData {
    Color colour0 = 0;
    int index0 = -1;
    Color colour1 = 0;
    int index1 = -1;
    BrowseState browse;
    int linkKind = 0;
    std::string tag;
};

// Dialog 190 "移动：": direction 0 "向右", 1 "向左", 2 "向上", 3 "向下".
struct MoveDlgData {
    BrowseState browse;
    double maximum = 0.0;
    double minimum = 0.0;
    int travel = 0;
    int direction = -1;
    std::string tag;
};

// Dialog 238 "开关量状态切换": the bitmap for value 0 and for value 1.
struct DigitalBitmapDlgData {
    BrowseState browse;
    std::string bitmap0;
    std::string bitmap1;
    std::string tag;
};

// Dialog 210 "三位开关：": the colours of the states "1 1", "1 0", "0 1", "0 0" and two points.
struct ThreeStateLinkDlgData {
    std::array<Color, 4> colours{};
    BrowseState browse1;
    BrowseState browse2;
    std::string tag1;
    std::string tag2;
};

// Dialog 232 "阀门状态": kind mode 0 analog or 1 digital points; bitmaps of the open, closed,
// middle and fault states.
struct ValveStateDlgData {
    BrowseState browse;
    int kindMode = 0;
    std::string tag;
    std::array<std::string, 4> bitmaps;
};

// Dialog 237 "三位开关量状态切换": the open and closed points and the bitmaps of the states
// "0 0", "0 1", "1 0", "1 1".
struct ThreeStateBitmapDlgData {
    BrowseState openBrowse;
    BrowseState closedBrowse;
    std::string openTag;
    std::string closedTag;
    std::array<std::string, 4> bitmaps;
};

// Dialog 140 "动画连接": the link kind, the nine check values and the settings of its fourteen
// settings dialogs, which keep what was confirmed in them between openings.
struct AnimationLinkData {
    BandDialogData analogForeBands;         // 160, "修改边框色" of "模拟量连接"
    BandDialogData analogFillBands;         // 161, "修改填充色" of "模拟量连接"
    VisibleDlgData analogHide;              // 162 for "隐藏"
    VisibleDlgData analogBlink;             // 162 for "闪烁"
    DigitalLinkDlgData digitalHide;         // 189 for "隐藏"
    DigitalLinkDlgData digitalBlink;        // 189 for "闪烁"
    DigitalColourDlgData digitalFore;       // 180
    DigitalColourDlgData digitalBack;       // 181
    MoveDlgData move;                       // 190
    ThreeStateLinkDlgData threeState;       // 210: held, never opened
    PackedChoice packed;                    // 211 "打包点连接"
    ValveStateDlgData valve;                // 232 for the analog state switch
    DigitalBitmapDlgData digitalBitmap;     // 238 for the digital state switch
    ThreeStateBitmapDlgData threeStateBitmap; // 237 for the three-position state switch
    int ownerTypeCode = 0;                  // 1 line, 12 polyline, 24 group, 28 bitmap change the face
    int analogBorderOn = 0;  // 1038
    int analogFillOn = 0;    // 1039
    int hideOn = 0;          // 1040 "隐藏"
    int linkKind = link_kind::None;
    int digitalBorderOn = 0; // 1168
    int digitalFillOn = 0;   // 1169
    int blinkOn = 0;         // 1189 "闪烁"
    int moveOn = 0;          // 1246 "移动"
    int stateSwitchOn = 0;   // 1511 "状态切换"
    // Owners whose record keeps none of it show the dialog read-only with this note.
    std::string readOnlyNote;
};

// The sheet "3维图形属性": page 213 "外形" and page 215 "效果".
struct ShapeSheet {
    int shapeIndex = 4; // 0 to 11
    Color colour = 0;
    int lightPosition = 50; // 0 to 100
    int shapePercent = 50;  // 0 to 100
};

// Dialog 193 "文字属性：".
struct TextDialogData {
    std::string text;
    bool editText = false;      // "编辑文字"
    bool transparent = false;   // "字体透明"
    bool alwaysInFront = false; // "总在最前面"
    int direction = 0;          // 0 "横排文字", 1 "竖排文字"
    LogFont font;
    std::string faceName;
    bool fontChosen = false; // set when "修改字体..." chose a font
};

} // namespace dcs::graphics
