// What the dialogs of the switch (182 "开关量输出"), the trend (200 "实时曲线："), the older
// real-time curve (168 "实时曲线对话框：") and the XY curve (159 "XY关系曲线对话框：") show and
// give back, how an object presets them, and what their OK writes into the object. Each dialog is
// preset afresh at every opening, so nothing picked in a cancelled opening reaches a later OK.
#pragma once

#include "graphics/model/display_dialog_data.h"
#include "graphics/model/packed_points.h"

#include <array>
#include <string>

namespace dcs::graphics {

class CSwitch;
class CNewRtCurve;
class CRtCurve;
class CXYCurve;

// Dialog 182 "开关量输出".
struct SwitchDialogData {
    std::string text0, text1;
    std::string pointName; // shown read-only
    int transparent = 0;
    int connectionKind = -1; // 0 "数据点连接", 1 "打包点连接"
    LogFont font;
    std::string faceName;
    int fontChanged = 0;
    // colour of text 0, of text 1, background of text 0, of text 1
    std::array<Color, 4> colours{};
    BrowseState browse;
    PackedPointLinkData packed; // what dialog 211 gave in this opening
};
void PresetSwitchDialog(const CSwitch& object, SwitchDialogData& d);
void ApplySwitchDialog(const SwitchDialogData& d, CSwitch& object);

// The checks of the divisions of the trend dialog.
inline constexpr int kTrendDivisionsMin = 1, kTrendDivisionsMax = 10;

// Dialog 200 "实时曲线：".
struct TrendDialogData {
    int xDivisions = 0, yDivisions = 0;
    std::array<int, 4> enabled{};
    Color chartBackground = 0, axisColour = 0;
    std::array<Color, 4> penColours{};
    std::array<BrowseState, 4> browse{};
    std::array<std::string, 4> names{};
    std::array<double, 4> lows{}, highs{};
    int spanIndex = 0;
};
void PresetTrendDialog(const CNewRtCurve& object, TrendDialogData& d);
void ApplyTrendDialog(const TrendDialogData& d, CNewRtCurve& object);

// Dialog 168 "实时曲线对话框：".
inline constexpr const char* kPenOrderMessage = "必须按顺序选择曲线";
// Whether pen `pen` (0..3) may be checked while the first `pen` pens hold `enabled`: every pen
// before it must be checked.
bool PenInOrder(const std::array<int, 4>& enabled, int pen);

struct RtCurveDialogData {
    // entries and colours of the combo boxes: pens 1 to 4, border, axis, background
    std::array<int, 7> colourIndices{};
    std::array<Color, 7> colours{};
    int timeDivisions = 0, valueDivisions = 0, timeLabelCount = 0, valueLabelCount = 0;
    std::array<int, 4> enabled{};
    std::array<std::string, 4> names{};
    std::array<BrowseState, 4> browse{};
    std::array<float, 4> lows{}, highs{};
    int hour = 0, minute = 0, second = 0;
    int periodValue = 0, periodUnit = 0; // 0 "秒", 1 "分"
    int lengthValue = 0, lengthUnit = 0; // 0 "秒", 1 "分", 2 "时"
    int scaleMode = 0;                   // the hidden "固定" / "自适应"
};
void PresetRtCurveDialog(const CRtCurve& object, RtCurveDialogData& d);
void ApplyRtCurveDialog(const RtCurveDialogData& d, CRtCurve& object);
// The time format of the three flags, or the previous one for a combination without a format
// (hour and second alone, none).
std::string CurveTimeFormat(int hour, int minute, int second, const std::string& previous);

// Dialog 159 "XY关系曲线对话框：".
inline constexpr int kXYDivisionsMin = 0, kXYDivisionsMax = 100;
struct XYCurveDialogData {
    // entries and colours of the combo boxes: border, background, axis, curve
    std::array<int, 4> colourIndices{};
    std::array<Color, 4> colours{};
    int xDivisions = 0, yDivisions = 0;
    float xLow = 0, xHigh = 0, yLow = 0, yHigh = 0;
    std::string xName, yName;
    BrowseState xBrowse, yBrowse;
};
void PresetXYCurveDialog(const CXYCurve& object, XYCurveDialogData& d);
void ApplyXYCurveDialog(const XYCurveDialogData& d, CXYCurve& object);

} // namespace dcs::graphics
