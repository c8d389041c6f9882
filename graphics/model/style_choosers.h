// The style choosers of the editor as plain tables and rules: the line-width list, the dash
// pattern dialog 197 "点画线类型：", the fill-style list and dialog 146 "选择填充样式", the turn
// dialog 227 "旋转角度" and the rounded-rectangle dialog 155 "圆角矩形特性:". The dialogs and
// owner-drawn lists show these and draw their samples through the drawing context.
#pragma once

#include "graphics/model/draw_object.h"

#include <array>
#include <vector>

namespace dcs::graphics {

// --- line-width list (dialog 145 "选择线型:", CLineStyleCombo) --------------------------------
inline constexpr int kLineStyleEntries = 7;
// Entry i draws and chooses a solid pen of width i + 1; -1 (nothing chosen) gives 0.
int LineWidthOfEntry(int entry);
// Entry i drawn in its item rectangle (the list widget adds its focus mark).
void DrawLineStyleEntry(DrawContext& dc, const CRect& item, int entry);

// --- dash dialog 197 ------------------------------------------------------------------------
// The choice before anything is set.
inline constexpr int kNoChoice = -1;
// Pen style of a dash pattern 0 Dash, 1 Dot, 2 DashDot, 3 DashDotDot.
int DashPenStyle(int dashKind);
// The four sample lines beside the radio buttons.
void DrawDashPreview(DrawContext& dc);

// --- fill-style list (CFillStyleCombo) and dialog 146 ----------------------------------------
inline constexpr int kFillStyleEntries = 8;
inline constexpr int kFillEntryHollow = 6;
inline constexpr int kFillEntryShaded = 7;
// The hatch of entries 0 to 5: backward diagonal, cross, diagonal cross, forward diagonal,
// horizontal, vertical (3, 4, 5, 2, 0, 1); -1 for the other entries.
int HatchOfFillEntry(int entry);
// The six blue bands of the shaded sample: 255 - MulDiv(k, 255, 6).
std::array<Color, 6> ShadedSampleBands();
// Entry i drawn in its item rectangle; any other index draws the empty edit field.
void DrawFillStyleEntry(DrawContext& dc, const CRect& item, int entry);

// What dialog 146 returns.
struct FillStyleChoice {
    int entry = kNoChoice; // the list's selection
    int levels = 10;       // "填充层次：", 5 to 50
    int direction = 0;     // "填充方向：" 0 "水平", 1 "垂直"
};
// The dialog opens with 10 levels and horizontal direction, whatever was chosen before.
FillStyleChoice OpenFillStyleDialog(int entry);
// The range check of the levels.
inline constexpr int kFewestFillLevels = 5;
inline constexpr int kMostFillLevels = 50;
bool FillLevelsValid(int levels);

// The editor's current fill settings, which new filled shapes take.
struct FillSettings {
    int fillMode = 0;
    int hatchStyle = 0;
    int fillStyle = 0;
    int gradientSteps = 5;
    int gradientDirection = 0;
};
// OK of dialog 146: the entry becomes the fill style; entries 0 to 5 set the hatch, entry 7 the
// levels and direction; the fill mode becomes 1.
void ApplyFillStyleChoice(FillSettings& settings, const FillStyleChoice& choice);

// --- turn dialog 227 ------------------------------------------------------------------------
// The Flip calls of a choice: "90度" (0) one 1, "180度" (1) two 1, "270度" (2) one 0; none for -1.
std::vector<int> FlipCallsOfTurn(int choice);
void TurnObject(CDraw& object, int choice);

// --- rounded-rectangle dialog 155 -------------------------------------------------------------
inline constexpr float kInitialRoundness = 0.5f;
// The range check of the corner ratio δ: 0 to 2.
inline constexpr double kLargestRoundness = 2.0;
bool RoundnessValid(float roundness);
// The test rectangle (90, 90, 190, 130) drawn with corners of trunc(40 * δ), black pen, green fill.
void DrawRoundnessPreview(DrawContext& dc, float roundness);

} // namespace dcs::graphics
