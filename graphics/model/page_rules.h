// Rules of the property pages and the style lists that the dialogs only show: which link pages
// page 219 "基本属性" adds, which of its boxes an owner may use, what the pattern list shows and
// stores, when page 215 "效果" shows the shape percentage, and the names the pages list.
#pragma once

#include "graphics/model/property_pages.h"
#include "pointdb/point_database.h"

#include <array>
#include <string>
#include <vector>

namespace dcs::graphics {

// The link pages: 220 "改变颜色", 221 "闪烁", 222 "隐藏或移动".
enum class LinkPage { Colour = 220, Blink = 221, HideMove = 222 };
// The link pages page 219 shows for its boxes, in this order: 220 with "改变颜色", 221 with "闪烁",
// 222 with "隐藏" or "移动".
std::vector<LinkPage> LinkPagesOf(bool changeColour, bool blink, bool hide, bool move);

// Page 219 offers "改变颜色" to every owner but a group (24), "移动" to none of a line (1) and a
// group.
bool OffersColourChange(int ownerTypeCode);
bool OffersMove(int ownerTypeCode);
// Page 222 offers "模拟量移动" to every owner but a group.
bool OffersMoveChoice(int ownerTypeCode);

// The entry the pattern list shows for a stored entry (-1: none, for entries beyond the list) and
// the entry a selection stores (the hollow entry 6 as 0).
int ShownPatternEntry(int stored);
int StoredPatternEntry(int selected);

// The read-only summaries of page 219 from its boxes and the link pages: each box's link kind
// ("模拟量连接", "开关量连接", "三位开关连接", "打包点连接", "模拟量移动") and point, the blink and hide
// conditions (" > 1.500", " <= 1.500", " 报警未确认", " 0", " 1") and the colour preview (the five
// analog bands with the first four values, the colours of 0 and 1, or of 11, 10, 01, 00). A hide
// box on the move choice keeps its texts; the move texts change only for the move choice.
void SummariseLinks(BasicPage& basic, const ColourPage& colour, const BlinkPage& blink, const HideMovePage& hideMove);
// Page 219 of a sheet with its summaries rewritten from the link pages: the point names the owners
// take back are these, never a text typed over a summary.
BasicPage SummarisedBasic(const DynamicSheet& sheet);

// A rectangle of a page in client pixels, top above bottom.
struct PageRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const PageRect&, const PageRect&) = default;
};
// Page 219's fill and border swatches.
inline constexpr PageRect kFillSwatch{142, 38, 182, 58};
inline constexpr PageRect kBorderSwatch{142, 70, 182, 90};
// Page 220's thirteen swatches: 0 to 4 the analog bands, 5 and 6 the digital 0 and 1, 7 to 10 the
// three-position states 11, 10, 01, 00, 11 and 12 the packed 0 and 1.
inline constexpr int kColourPageSwatches = 13;
PageRect ColourPageSwatch(int index);

// Page 219's colour preview beside the colour row: the bands of the colour link and their labels
// (text top-left corners), and where the blink and hide conditions are written.
struct PreviewBand {
    PageRect rect;
    Color colour = 0;
};
struct PreviewLabel {
    int x = 0;
    int y = 0;
    std::string text;
};
struct ColourPreview {
    std::vector<PreviewBand> bands;
    std::vector<PreviewLabel> labels;
};
ColourPreview ColourPreviewOf(const BasicPage& summarised);
inline constexpr int kConditionTextX = 340;
inline constexpr int kBlinkConditionY = 277;
inline constexpr int kHideConditionY = 320;

// Page 215 shows the shape percentage for the tapered tubes, shape indices 8 to 11.
bool ShowsShapePercent(int shapeIndex);

// "AI", "TC", "RT", "AO", "DI", "DO", "AM", "DM", "TM" for the point kinds 0 to 8; empty otherwise.
std::string PointKindName(int kind);
// The block types of packed points: "DEVICE", "STEP", "PID", "ANMS", "DGMS", "DSETPOINT", "PIDEX",
// "ANMSEX".
inline constexpr std::array<const char*, 8> kPackedTypeNames = {"DEVICE", "STEP",      "PID",   "ANMS",
                                                                "DGMS",   "DSETPOINT", "PIDEX", "ANMSEX"};
// The bits a packed point may name: the 32 bits of the block's state word.
inline constexpr int kPackedBits = 32;
// The stations a packed point may name: those of the point database in their order, and the
// current one (first) when the database does not hold it.
std::vector<int> StationChoices(const PointDatabase& db, int current);

} // namespace dcs::graphics
