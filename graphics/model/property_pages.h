// What the property dialogs of the picture objects show and give back: the animation sheet
// (page 219 "基本属性" with the link pages 220 "改变颜色", 221 "闪烁" and 222 "隐藏或移动"), the
// animation link dialog 140 "动画连接", the 3D shape sheet "3维图形属性" and the text dialog 193
// "文字属性：". An object fills the data before the dialog runs and reads it back after OK; the
// dialogs themselves only show and edit it.
#pragma once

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
    // Copies of the fill ranges for the page's summary drawing.
    std::array<Color, 5> summaryColours{};
    std::array<double, 5> summaryValues{};
    int summaryCount = 0;
};

// Page 220 "改变颜色": link kind 0 "模拟量连接", 1 "开关量连接", 2 "三位开关连接", 3 "打包点连接".
struct ColourPage {
    int linkKind = 0;
    PointChoice analogPoint;
    std::array<double, 5> values{};
    std::array<Color, 5> colours{};
    PointChoice digitalPoint;
    Color digitalColour0 = 0, digitalColour1 = 0;
    PointChoice firstPoint, secondPoint;
    std::array<Color, 4> switchColours{}; // for the states "11", "10", "01", "00"
    PackedChoice packed;
    Color packedColour0 = 0, packedColour1 = 0;
};

// Page 221 "闪烁": choice 0 analog, 1 digital, 2 packed point.
struct BlinkPage {
    int choice = 0;
    PointChoice analogPoint;
    double value = 0.0;
    int condition = 0; // ">", "<=", "报警未确认"
    PointChoice digitalPoint;
    int state = 0; // "0", "1", "报警未确认"
    PackedChoice packed;
    int packedState = 0;
};

// Page 222 "隐藏或移动": choice 0 "模拟量隐藏", 1 "开关量隐藏", 2 "打包点隐藏", 3 "模拟量移动".
struct HideMovePage {
    int choice = 0;
    PointChoice analogPoint;
    double value = 0.0;
    int condition = 0;
    PointChoice digitalPoint;
    int state = 0;
    PackedChoice packed;
    int packedState = 0;
    PointChoice movePoint;
    double low = 0.0;  // "下限"
    double high = 0.0; // "上限"
    int distance = 0;  // "距离"
    int direction = 0; // "右", "左", "上", "下"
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

// The largest move of dialog 140's "最大移动距离".
inline constexpr int kLargestMoveDistance = 500;

// Dialog 140 "动画连接".
struct AnimationLinkData {
    int linkKind = 0; // 0 analog, 1 digital
    int ownerTypeCode = 0;
    bool analogColourOn = false;
    std::array<double, 5> values{};
    std::array<Color, 5> colours{};
    std::array<int, 5> colourIndices{};
    PointChoice analogColourPoint;
    bool digitalColourOn = false;
    Color colour0 = 0, colour1 = 0;
    std::array<int, 2> stateColourIndices{};
    PointChoice digitalColourPoint;
    bool hideOn = false;
    int hideCondition = 0; // analog: ">", "<=", alarm unacknowledged
    double hideValue = 0.0;
    int hideState = 0;     // digital: 0, 1, alarm unacknowledged
    PointChoice hidePoint;
    bool blinkOn = false;
    int blinkCondition = 0;
    double blinkValue = 0.0;
    int blinkState = 0;
    PointChoice blinkPoint;
    bool moveOn = false;
    double moveHigh = 0.0;  // "最大值"
    double moveLow = 0.0;   // "最小值"
    int moveDistance = 0;   // "最大移动距离", 0 to 500
    int moveDirection = 0;  // "向右", "向左", "向上", "向下"
    PointChoice movePoint;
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
