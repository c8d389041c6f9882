// Preset and OK of the switch and curve dialogs.
#include "graphics/model/switch_curve_dialogs.h"

#include "graphics/model/rt_curve.h"
#include "graphics/model/switch_object.h"
#include "graphics/model/text_object.h"
#include "graphics/model/trend_curve.h"
#include "graphics/model/xy_curve.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace dcs::graphics {

namespace {

// Carries settings between the drawing objects and the plain records of their dialogs. The Preset
// functions copy an object's fields into the record and turn bound points into browse states; the
// Apply functions write the record back and then work out what depends on it: pen scales, spans,
// time format, sample count. The two sides of a dialog meet in arrays addressed by position, so a
// Preset and its Apply must keep the same order. Derived values are computed from the object after
// its fields are written, which makes the order of statements in the Apply functions matter.
BrowseState BrowseOf(const CurvePoint& p, int kindFilter)
{
    BrowseState b;
    b.station = p.station;
    b.number = p.pointNumber;
    b.kind = p.pointKind;
    b.tag = p.pointName;
    b.kindFilter = kindFilter;
    return b;
}

// Reverses BrowseOf; the kind filter belongs to the browsing and is not carried back into the
// point.
CurvePoint PointOf(const BrowseState& b) { return {b.station, b.number, b.kind, b.tag}; }

// The name ends up in both arrays, but TakePens reads the browse states alone, so a newly picked
// point must be put there to reach the object.
void PresetPens(const std::array<CurvePoint, 4>& pens, int kindFilter, std::array<std::string, 4>& names,
                std::array<BrowseState, 4>& browse)
{
    for (std::size_t p = 0; p < 4; ++p) {
        names[p] = pens[p].pointName;
        browse[p] = BrowseOf(pens[p], kindFilter);
    }
}

// Takes disabled pens too, unlike TakePenRanges, so a point chosen for a pen that is switched off
// is kept.
void TakePens(const std::array<BrowseState, 4>& browse, std::array<CurvePoint, 4>& pens)
{
    for (std::size_t p = 0; p < 4; ++p)
        pens[p] = PointOf(browse[p]);
}

// Callers multiply in 64 bits and narrow here, so 40000000 minutes give 2147483647 seconds rather
// than a wrapped negative number.
int Saturated(std::int64_t v)
{
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// Takes the ranges of the enabled pens; the highest enabled pen's number, or `highest` when none
// is enabled. The common scale covers pens 1 to that pen; nothing when no pen is enabled.
template <class T>
bool TakePenRanges(const std::array<int, 4>& enabled, const std::array<T, 4>& lows, const std::array<T, 4>& highs,
                   std::array<T, 4>& objectLows, std::array<T, 4>& objectHighs, int& highest, T& scaleHigh,
                   T& scaleLow)
{
    bool any = false;
    for (std::size_t p = 0; p < 4; ++p) {
        // A skipped pen keeps the range the object already had, and that old range still enters
        // the scale below when a higher pen is enabled.
        if (enabled[p] != 1)
            continue;
        objectLows[p] = lows[p];
        objectHighs[p] = highs[p];
        // The loop ascends, so the last enabled pen wins; with pens 1 and 3 enabled the result is
        // 3.
        highest = static_cast<int>(p) + 1;
        any = true;
    }
    if (!any)
        return false;
    // The scale starts from pen 1 and widens: ranges 0 to 100 and -5 to 50 give -5 to 100. It
    // reads the object's arrays, so the new ranges must have been stored before this point.
    scaleHigh = objectHighs[0];
    scaleLow = objectLows[0];
    for (std::size_t p = 1; p < static_cast<std::size_t>(highest); ++p) {
        scaleHigh = std::max(scaleHigh, objectHighs[p]);
        scaleLow = std::min(scaleLow, objectLows[p]);
    }
    return true;
}

} // namespace

void PresetSwitchDialog(const CSwitch& o, SwitchDialogData& d)
{
    d.text0 = o.text0;
    d.text1 = o.text1;
    d.pointName = o.pointName;
    d.browse = BrowseOf({o.station, o.pointNumber, o.pointKind, o.pointName}, kind_filter::Digital);
    d.transparent = o.transparent;
    d.font = o.font;
    d.faceName = o.faceName;
    // Cleared so that an OK without a font choice leaves the object's font, face name and
    // fontChosen alone.
    d.fontChanged = 0;
    d.colours = {o.text0Colour, o.text1Colour, o.background0, o.background1};
    d.connectionKind = o.connectionKind;
    // Filled by position: the values must follow the member order of PackedPointLinkData, or
    // block, type and bit change places without a compile error.
    d.packed = {o.packedStation, o.packedType, o.packedBit, o.packedBlock};
}

void ApplySwitchDialog(const SwitchDialogData& d, CSwitch& o)
{
    o.text0Colour = d.colours[0];
    o.text1Colour = d.colours[1];
    o.background0 = d.colours[2];
    o.background1 = d.colours[3];
    // The record's default of -1 means no choice, and the object then keeps its connection kind.
    if (d.connectionKind >= 0)
        o.connectionKind = d.connectionKind;
    o.station = d.browse.station;
    o.pointNumber = d.browse.number;
    o.pointKind = d.browse.kind;
    o.pointName = d.browse.tag;
    o.transparent = d.transparent;
    o.text0 = d.text0;
    o.text1 = d.text1;
    // The face name is stored as chosen, while the font description gets it through FontFaceName,
    // the same conversion DrawingFont uses.
    if (d.fontChanged == 1) {
        o.fontChosen = 1;
        o.font = d.font;
        o.faceName = d.faceName;
        o.font.faceName = FontFaceName(d.faceName);
    }
    o.packedStation = d.packed.station;
    o.packedBlock = d.packed.module;
    // Type and bit are taken when not negative; station and block above are taken unconditionally.
    if (d.packed.kind >= 0)
        o.packedType = d.packed.kind;
    if (d.packed.bit >= 0)
        o.packedBit = d.packed.bit;
    // Must follow the assignments of pointName, block and bit, since it replaces the browsed tag
    // with a name built from them, such as "12-3". It tests the object's kind, so a kind kept from
    // before counts too.
    if (o.connectionKind == switch_link::PackedPoint)
        o.pointName = PackedPointName(o.packedBlock, o.packedBit);
}

// Span, sample divider, highest pen and common scale are not copied, because ApplyTrendDialog
// derives them again.
void PresetTrendDialog(const CNewRtCurve& o, TrendDialogData& d)
{
    d.xDivisions = o.xDivisions;
    d.yDivisions = o.yDivisions;
    d.enabled = o.penEnabled;
    d.chartBackground = o.chartBackground;
    d.axisColour = o.axisColour;
    d.penColours = o.penColours;
    PresetPens(o.pens, kind_filter::All, d.names, d.browse);
    d.lows = o.penLows;
    d.highs = o.penHighs;
    d.spanIndex = o.spanIndex;
}

void ApplyTrendDialog(const TrendDialogData& d, CNewRtCurve& o)
{
    o.xDivisions = d.xDivisions;
    o.yDivisions = d.yDivisions;
    o.penEnabled = d.enabled;
    o.chartBackground = d.chartBackground;
    o.axisColour = d.axisColour;
    o.penColours = d.penColours;
    TakePens(d.browse, o.pens);
    // The result can be ignored: with no pen enabled, the old ranges, highest pen and scale stay.
    TakePenRanges(d.enabled, d.lows, d.highs, o.penLows, o.penHighs, o.highestPen, o.scaleHigh, o.scaleLow);
    o.spanIndex = d.spanIndex;
    // Guards the table access; an index outside it is still stored, but span and sample divider
    // keep their values.
    if (d.spanIndex >= 0 && d.spanIndex < kTrendSpanCount) {
        o.span = kTrendSpans[static_cast<std::size_t>(d.spanIndex)].ticks;
        o.sampleDivider = kTrendSpans[static_cast<std::size_t>(d.spanIndex)].sampleDivider;
    }
}

// With enabled {1, 0, 0, 0}, pen 1 passes and pen 2 fails because pen 1 before it is off. Pen 0
// has no predecessor and passes.
bool PenInOrder(const std::array<int, 4>& enabled, int pen)
{
    for (int p = 0; p < pen && p < 4; ++p)
        if (enabled[static_cast<std::size_t>(p)] != 1)
            return false;
    return true;
}

std::string CurveTimeFormat(int hour, int minute, int second, const std::string& previous)
{
    const bool h = hour == 1, m = minute == 1, s = second == 1;
    if (h && m && s)
        return "%H:%M:%S";
    if (h && m && !s)
        return "%H:%M";
    if (!h && m && s)
        return "%M:%S";
    if (h && !m && !s)
        return "%H";
    if (!h && m && !s)
        return "%M";
    if (!h && !m && s)
        return "%S";
    // Reached for hour with second but no minute, and for no flag at all.
    return previous;
}

void PresetRtCurveDialog(const CRtCurve& o, RtCurveDialogData& d)
{
    // Positions 0 to 3 are the pens, 4 the border, 5 the axis, 6 the background;
    // ApplyRtCurveDialog reads both arrays by these numbers.
    d.colourIndices = {o.penColourIndices[0], o.penColourIndices[1], o.penColourIndices[2], o.penColourIndices[3],
                       o.borderIndex,         o.axisIndex,           o.backgroundIndex};
    d.colours = {o.penColours[0], o.penColours[1], o.penColours[2],     o.penColours[3],
                 o.borderColour,  o.axisColour,    o.backgroundColour};
    d.timeDivisions = o.timeDivisions;
    d.valueDivisions = o.valueDivisions;
    d.timeLabelCount = o.timeLabelCount;
    d.valueLabelCount = o.valueLabelCount;
    d.enabled = o.penEnabled;
    d.scaleMode = o.scaleMode;
    PresetPens(o.pens, kind_filter::Analog, d.names, d.browse);
    d.lows = o.penLows;
    d.highs = o.penHighs;
    d.hour = o.hourShown;
    d.minute = o.minuteShown;
    d.second = o.secondShown;
    d.periodValue = o.periodValue;
    d.periodUnit = o.periodUnit;
    d.lengthValue = o.lengthValue;
    d.lengthUnit = o.lengthUnit;
}

void ApplyRtCurveDialog(const RtCurveDialogData& d, CRtCurve& o)
{
    for (std::size_t p = 0; p < 4; ++p) {
        o.penColourIndices[p] = d.colourIndices[p];
        o.penColours[p] = d.colours[p];
    }
    o.borderIndex = d.colourIndices[4];
    o.borderColour = d.colours[4];
    o.axisIndex = d.colourIndices[5];
    o.axisColour = d.colours[5];
    o.backgroundIndex = d.colourIndices[6];
    o.backgroundColour = d.colours[6];
    o.timeDivisions = d.timeDivisions;
    o.valueDivisions = d.valueDivisions;
    o.timeLabelCount = d.timeLabelCount;
    o.valueLabelCount = d.valueLabelCount;
    o.penEnabled = d.enabled;
    TakePens(d.browse, o.pens);
    // Set to 0 at each OK, whatever mode the preset put into the record.
    o.scaleMode = 0;
    TakePenRanges(d.enabled, d.lows, d.highs, o.penLows, o.penHighs, o.highestPen, o.scaleHigh, o.scaleLow);
    o.hourShown = d.hour;
    o.minuteShown = d.minute;
    o.secondShown = d.second;
    // The object's own format goes in as the fallback, so an unsupported combination of flags
    // leaves it unchanged.
    o.timeFormat = CurveTimeFormat(d.hour, d.minute, d.second, o.timeFormat);
    o.periodValue = d.periodValue;
    o.periodUnit = d.periodUnit;
    // The period is held in seconds: 5 with unit 1 gives 300. Another unit leaves updatePeriod as
    // it was.
    if (d.periodUnit == 0)
        o.updatePeriod = d.periodValue;
    else if (d.periodUnit == 1)
        o.updatePeriod = Saturated(std::int64_t{d.periodValue} * 60);
    o.lengthValue = d.lengthValue;
    o.lengthUnit = d.lengthUnit;
    static constexpr std::int64_t kUnitSeconds[] = {1, 60, 3600};
    // The check keeps the index inside the table; 2 with unit 2 gives 7200 seconds.
    if (d.lengthUnit >= 0 && d.lengthUnit <= 2)
        o.timeLength = Saturated(std::int64_t{d.lengthValue} * kUnitSeconds[d.lengthUnit]);
    // A count or period of 0 divides nothing: the values that depend on it stay as they were.
    o.halfLength = o.timeLength / 2;
    // Divides in 64 bits because the smallest int divided by -1 does not fit an int. A length of
    // 3600 with 6 labels gives 600.
    if (o.timeLabelCount != 0)
        o.labelInterval = Saturated(std::int64_t{o.timeLength} / o.timeLabelCount);
    // Needs the new length and period from above; 3600 seconds at a period of 5 give 720, halved
    // to 360. Both divisions drop the remainder.
    if (o.updatePeriod != 0)
        o.sampleCount = Saturated(std::int64_t{o.timeLength} / o.updatePeriod / 2);
    o.changed = 1;
}

void PresetXYCurveDialog(const CXYCurve& o, XYCurveDialogData& d)
{
    // Here the background comes before the axis, the reverse of the real-time curve's record, so
    // the index numbers of the two dialogs are not interchangeable.
    d.colourIndices = {o.borderIndex, o.backgroundIndex, o.axisIndex, o.curveIndex};
    d.colours = {o.borderColour, o.backgroundColour, o.axisColour, o.curveColour};
    d.xDivisions = o.xDivisions;
    d.yDivisions = o.yDivisions;
    d.xLow = o.xLow;
    d.xHigh = o.xHigh;
    d.yLow = o.yLow;
    d.yHigh = o.yHigh;
    d.xName = o.xPoint.pointName;
    d.yName = o.yPoint.pointName;
    d.xBrowse = BrowseOf(o.xPoint, kind_filter::Analog);
    d.yBrowse = BrowseOf(o.yPoint, kind_filter::Analog);
}

void ApplyXYCurveDialog(const XYCurveDialogData& d, CXYCurve& o)
{
    o.xPoint = PointOf(d.xBrowse);
    o.yPoint = PointOf(d.yBrowse);
    o.reservedFlag = 1;
    o.reservedMarks[2] = 1;
    o.borderIndex = d.colourIndices[0];
    o.backgroundIndex = d.colourIndices[1];
    o.axisIndex = d.colourIndices[2];
    o.curveIndex = d.colourIndices[3];
    o.borderColour = d.colours[0];
    o.backgroundColour = d.colours[1];
    o.axisColour = d.colours[2];
    o.curveColour = d.colours[3];
    o.xDivisions = d.xDivisions;
    o.yDivisions = d.yDivisions;
    o.xLow = d.xLow;
    o.xHigh = d.xHigh;
    o.yLow = d.yLow;
    o.yHigh = d.yHigh;
}

} // namespace dcs::graphics
