// Tables, rules and sample drawings of the style choosers.
#include "graphics/model/style_choosers.h"

#include "graphics/model/hol_round_rect.h"
#include "graphics/model/picture_geometry.h"

namespace dcs::graphics {

namespace {
// Turns the entry numbers of the style lists into widths, pens, hatches and turns, and paints
// their samples. DrawFillStyleEntry and ApplyFillStyleChoice both go through HatchOfFillEntry, so
// the hatch shown is the one applied. Numbers outside a table are caught before they index it.
// Each drawing function puts its pen and brush changes between Save and Restore.
const LogPen kBlackPen{PS_SOLID, {1, 1}, 0};
}

// Entries count from 0 and widths from 1; the sum is taken in long long so that the largest int
// cannot overflow.
int LineWidthOfEntry(int entry) { return static_cast<int>(entry + 1LL); }

void DrawLineStyleEntry(DrawContext& dc, const CRect& item, int entry)
{
    const CRect r = InflateRect(item, -2, -2);
    const int m = (r.top + r.bottom) / 2;
    const int width = LineWidthOfEntry(entry);
    dc.Save();
    dc.SetPen(LogPen{PS_SOLID, {width, width}, 0});
    dc.Line({r.left + 1, m}, {r.right - 1, m});
    dc.Restore();
}

int DashPenStyle(int dashKind)
{
    static constexpr int kStyles[4] = {PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT};
    return dashKind >= 0 && dashKind <= 3 ? kStyles[dashKind] : PS_SOLID;
}

void DrawDashPreview(DrawContext& dc)
{
    static constexpr int kRows[4] = {35, 77, 117, 160};
    dc.Save();
    for (int kind = 0; kind < 4; ++kind) {
        dc.SetPen(LogPen{DashPenStyle(kind), {1, 1}, 0});
        dc.Line({150, kRows[kind]}, {230, kRows[kind]});
    }
    dc.Restore();
}

int HatchOfFillEntry(int entry)
{
    static constexpr int kHatch[6] = {HS_BDIAGONAL, HS_CROSS, HS_DIAGCROSS, HS_FDIAGONAL, HS_HORIZONTAL, HS_VERTICAL};
    return entry >= 0 && entry < 6 ? kHatch[entry] : -1;
}

std::array<Color, 6> ShadedSampleBands()
{
    std::array<Color, 6> bands{};
    // The blue falls in equal parts, 255 at k = 0, 170 at k = 2 and 85 at k = 4, and stops short
    // of black.
    for (int k = 0; k < 6; ++k)
        bands[static_cast<std::size_t>(k)] = Rgb(0, 0, 255 - MulDiv(k, 255, 6));
    return bands;
}

void DrawFillStyleEntry(DrawContext& dc, const CRect& item, int entry)
{
    const CRect r = InflateRect(item, -1, -1);
    dc.Save();
    dc.SetPen(kBlackPen);
    if (entry >= 0 && entry < 6) {
        dc.SetBrush(LogBrush{BS_HATCHED, 0, HatchOfFillEntry(entry)});
        dc.Rectangle(r);
    } else if (entry == kFillEntryHollow) {
        dc.SetNullBrush();
        dc.Rectangle(r);
    } else if (entry == kFillEntryShaded) {
        const std::array<Color, 6> bands = ShadedSampleBands();
        const int width = RectWidth(r);
        // Both edges come from one formula, so each band ends where the next begins and the sixth
        // ends at the right side of r.
        for (int k = 0; k < 6; ++k)
            dc.FillRect({r.left + MulDiv(k, width, 6), r.top, r.left + MulDiv(k + 1, width, 6), r.bottom},
                        bands[static_cast<std::size_t>(k)]);
    } else {
        dc.SetBrush(LogBrush{BS_SOLID, Rgb(255, 255, 255), 0});
        dc.Rectangle(r);
    }
    // The frame around the item.
    dc.SetPen(kBlackPen);
    // The bands are painted without an outline, so the frame is drawn for all entries; the null
    // brush keeps it from covering the sample.
    dc.SetNullBrush();
    dc.Rectangle(r);
    dc.Restore();
}

// Only the entry comes from the caller; the other two values start at 10 and 0 on each opening.
FillStyleChoice OpenFillStyleDialog(int entry) { return FillStyleChoice{entry, 10, 0}; }

bool FillLevelsValid(int levels) { return levels >= kFewestFillLevels && levels <= kMostFillLevels; }

void ApplyFillStyleChoice(FillSettings& s, const FillStyleChoice& c)
{
    s.fillStyle = c.entry;
    // Entries without a hatch give -1 and leave hatchStyle as it was, just as the gradient fields
    // change only for the shaded entry.
    if (int hatch = HatchOfFillEntry(c.entry); hatch >= 0)
        s.hatchStyle = hatch;
    if (c.entry == kFillEntryShaded) {
        s.gradientSteps = c.levels;
        s.gradientDirection = c.direction;
    }
    // CSolidRect::Draw paints its bands only with this at 1 and fillStyle at 7.
    s.fillMode = 1;
}

// Choice 1 is made of two Flip(1) calls, which CSolSector carries out as two quarter turns. An
// unknown choice gives an empty list, and TurnObject then leaves the object alone.
std::vector<int> FlipCallsOfTurn(int choice)
{
    switch (choice) {
    case 0: return {1};
    case 1: return {1, 1};
    case 2: return {0};
    default: return {};
    }
}

void TurnObject(CDraw& object, int choice)
{
    for (int kind : FlipCallsOfTurn(choice))
        object.Flip(kind);
}

// A NaN fails both comparisons and is therefore refused.
bool RoundnessValid(float roundness) { return roundness >= 0.0f && roundness <= kLargestRoundness; }

void DrawRoundnessPreview(DrawContext& dc, float roundness)
{
    const CRect test{90, 90, 190, 130};
    const int c = RoundCorner(test, roundness);
    dc.Save();
    dc.SetPen(kBlackPen);
    dc.SetBrush(LogBrush{BS_SOLID, Rgb(0, 128, 0), 0});
    dc.RoundRect(test, c, c);
    dc.Restore();
}

} // namespace dcs::graphics
