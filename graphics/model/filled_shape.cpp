// The shared part of the filled shapes: constructors, record pieces and copy.
#include "graphics/model/filled_shape.h"

#include "graphics/model/record_io.h"

namespace dcs::graphics {

namespace {
// Provides the start values of the filled shapes and the record pieces from which their classes
// build a full record. Each Exchange function works for both loading and storing, so the order
// inside it is part of the format. When the counts are stored, ExchangeRangeCounts has to run
// before the ranges are read, because it loads and checks the counts that limit them.
constexpr RangeTable kBorderRangeDefaults{{{0x808080, 1.0, 15},
                                           {0x0000FF, 1.0, 15},
                                           {0x00FF00, 1.0, 15},
                                           {0x00FFFF, 1.0, 15},
                                           {0xFFFFFF, 1.0, 15}}};
} // namespace

FilledShape::FilledShape() : RectShape(30, true), borderRanges(kBorderRangeDefaults)
{
    station = 1;
    pointNumber = 0;
    pointKind = 0;
    pointName = "AI_001";
}

FilledShape::FilledShape(const CRect& rect, Color border, Color fill, int width) : FilledShape()
{
    // The delegated constructor has already set the defaults; the rectangle then goes to all three
    // places that keep it, and every fill range starts in the plain fill colour.
    shapeRect = rect;
    position = rect;
    moveOrigin = rect;
    lineWidth = width;
    borderColour = border;
    fillColour = fill;
    for (ColourRange& r : fillRanges)
        r.colour = fill;
}

void FilledShape::Flip(int kind)
{
    if (kind == 0 || kind == 1)
        TurnRect();
}

void FilledShape::ExchangeRangeCounts(CArchive& ar, bool* newestLayout)
{
    // Taken before the exchange moves the offset, so an error can point at the count itself. With
    // the 4-byte marker present, a piece starting at 200 has its count at 204.
    const std::size_t at = ar.offset();
    if (newestLayout)
        ExchangeMarkedInt(ar, borderRangeCount, kNewestLayoutMarker, *newestLayout);
    else
        ar.Exchange(borderRangeCount);
    const bool marked = newestLayout && *newestLayout;
    CheckLoadedCount(ar, borderRangeCount, 0, kRangeTableSize, "border range count", marked ? at + 4 : at);
    ExchangeCount(ar, fillRangeCount, 0, kRangeTableSize, "fill range count");
}

void FilledShape::ExchangeRanges(CArchive& ar, RangeTable& ranges, int count, bool valueFirst)
{
    // Bounded by the table as well as by `count`: a count of 2 exchanges entries 0 and 1 and
    // leaves the rest as they were, and 0 exchanges nothing.
    for (std::size_t i = 0; i < ranges.size() && static_cast<int>(i) < count; ++i) {
        ColourRange& r = ranges[i];
        if (valueFirst) {
            ar.Exchange(r.value);
            ExchangeColour(ar, r.colour);
        } else {
            ExchangeColour(ar, r.colour);
            ar.Exchange(r.value);
        }
        ar.Exchange(r.reserved);
    }
}

void FilledShape::ExchangeHeadStrings(CArchive& ar) { ar.ExchangeAll(reservedStrings[0], reservedStrings[1], reservedStrings[2]); }

void FilledShape::ExchangeTail(CArchive& ar, int* gradientSteps, int* gradientDirection)
{
    ar.ExchangeAll(linkKind, stateLineColourOn, stateColourOn, reservedStrings[3], reservedStrings[4]);
    ExchangeColour(ar, stateLineColour0);
    ExchangeColour(ar, stateLineColour1);
    ExchangeColour(ar, stateColour0);
    ExchangeColour(ar, stateColour1);
    ar.ExchangeAll(hideState, blinkCondition, blinkThreshold, blinkState, moveOn, moveHigh, moveLow, moveDistance,
                   moveDirection);
    ExchangeRawRect(ar, moveOrigin);
    ar.ExchangeAll(reservedFifteens[0], reservedFifteens[1], reservedFifteens[2], reservedFifteens[3], fillStyle);
    // The gradient pair is exchanged only when both pointers are given. A class must pass the same
    // choice for loading and storing, or the packed-point fields after it shift.
    if (gradientSteps && gradientDirection)
        ar.ExchangeAll(*gradientSteps, *gradientDirection);
    ar.ExchangeAll(packedStation, packedBlock, packedType, packedBit);
}

} // namespace dcs::graphics
