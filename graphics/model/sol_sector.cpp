// CSolSector: record, turning and the shaded drawing of the twelve 3D figures.
#include "graphics/model/sol_sector.h"

#include "graphics/model/picture_geometry.h"
#include "graphics/model/property_dialogs.h"
#include "graphics/model/record_io.h"
#include "graphics/model/stroke_culling.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace dcs::graphics {

// Stores, turns and paints a shaded figure made of many pen strokes or nested ellipses. Draw
// copies shapeRect to drawRect, then DrawFigure passes the kind, light position, percentage and
// colour to DrawShadedFigure, which works without an object. There the rectangle's size sets the
// number of strokes, shade darkens each by its distance from the lit one, and StrokeCulling leaves
// out those the clipping hides. The property sheet writes the same four fields that drawing reads,
// so an accepted edit appears at the next Draw.
DCS_IMPLEMENT_SERIAL(CSolSector, &CDraw::classCRuntime, 1)

namespace {

// The colour (r*k/n, g*k/n, b*k/n) in unsigned arithmetic; black for n = 0.
Color shade(Color base, std::int64_t k, std::int64_t n)
{
    // For k from 0 to n a channel never exceeds its base value: 200 with k = 30 and n = 40 gives
    // 150. The test for zero has to come before the lambda divides.
    const auto un = static_cast<std::uint32_t>(n), uk = static_cast<std::uint32_t>(k);
    if (un == 0)
        return 0;
    auto channel = [&](int shift) {
        std::uint32_t c = (base >> shift) & 0xFF;
        return static_cast<int>((c * uk / un) & 0xFF);
    };
    return Rgb(channel(0), channel(8), channel(16));
}

std::int64_t distance(std::int64_t i, std::int64_t t) { return i > t ? i - t : t - i; }

} // namespace

CSolSector::CSolSector() : RectShape(30, true)
{
    reserved2 = 50; // light position
    pointKind = 5;  // horizontal tube
    station = 1;
    pointNumber = 0;
    pointName = "AI_001";
    for (ColourRange& r : firstRanges)
        r.colour = borderColour;
    for (ColourRange& r : secondRanges)
        r.colour = fillColour;
}

CSolSector::CSolSector(const CRect& rect, Color border, Color fill, int width) : CSolSector()
{
    shapeRect = rect;
    position = rect;
    lineWidth = width;
    borderColour = border;
    fillColour = fill;
    // The delegated constructor filled both tables with the default colours, so they are filled
    // again once the caller's colours are in place.
    for (ColourRange& r : firstRanges)
        r.colour = border;
    for (ColourRange& r : secondRanges)
        r.colour = fill;
}

// The same calls read and write, so their order is the record format: moving, adding or dropping
// one would misplace everything after it in stored records.
void CSolSector::Serialize(CArchive& ar)
{
    // CDraw's record is exchanged directly, past RectShape, and shapeRect follows here.
    CDraw::Serialize(ar);
    ExchangeRect(ar, shapeRect);
    ExchangeRawRect(ar, drawRect);
    ar.ExchangeAll(lineWidth, quadrant);
    // Both counts go ahead of their tables because the loops below run by them; firstRanges is
    // indexed without a further check.
    ExchangeCount(ar, firstRangeCount, 0, kRangeTableSize, "range count");
    // The percentage is also the length of the second table. At 50 the record holds five real
    // entries and 45 blank ones; at 3 it holds three, and reading leaves the last two entries of
    // secondRanges as they were.
    ExchangeCount(ar, shapePercent, 0, 100, "shape percentage");
    ar.ExchangeAll(spareInt, hatchStyle, spareStrings[0], spareStrings[1], spareStrings[2], spareInts[0],
                   spareInts[1], spareInts[2], fillMode, spareDouble);
    ExchangeColour(ar, borderColour);
    ExchangeColour(ar, fillColour);
    for (int i = 0; i < firstRangeCount; ++i) {
        ColourRange& r = firstRanges[static_cast<std::size_t>(i)];
        ExchangeColour(ar, r.colour);
        ar.ExchangeAll(r.value, r.reserved);
    }
    // shapePercent entries: the five of the table, then empty ones (zeros written, dropped on reading).
    for (int i = 0; i < shapePercent; ++i) {
        ColourRange blank{0, 0.0, 0};
        // Both operands are lvalues, so r refers to the table entry itself and reading stores
        // straight into it.
        ColourRange& r = i < kRangeTableSize ? secondRanges[static_cast<std::size_t>(i)] : blank;
        ExchangeColour(ar, r.colour);
        ar.ExchangeAll(r.value, r.reserved);
    }
    ar.ExchangeAll(linkInts[0], linkInts[1], linkInts[2], linkThreshold, linkStates[0], linkStates[1], moveValues[0],
                   moveValues[1], moveInts[0], moveInts[1]);
    ExchangeRawRect(ar, moveRect);
    ar.ExchangeAll(fifteens[0], fifteens[1], fifteens[2]);
    // The second state colour is stored twice: the first copy is written from it and dropped on
    // reading, the second is the one kept.
    Color firstCopy = stateColour1;
    ExchangeColour(ar, firstCopy);
    ar.ExchangeAll(stateInts[0], stateInts[1], stateInts[2], stateInts[3]);
    ExchangeColour(ar, stateColour0);
    ExchangeColour(ar, stateColour1);
    ar.Exchange(fillStyle);
}

// The bends cycle through four kinds and so do the tapered tubes: 9, 12, 10, 11 have their narrow
// end at the right, top, left and bottom. Two turns therefore swap the ends (9 becomes 10) and
// four restore the kind.
int TurnedShapeKind(int kind)
{
    switch (kind) {
    case 1: return 2;
    case 2: return 3;
    case 3: return 4;
    case 4: return 1;
    case 5: return 6;
    case 6: return 5;
    case 9: return 12;
    case 10: return 11;
    case 11: return 9;
    case 12: return 10;
    default: return kind;
    }
}

// The argument is ignored: every call is one quarter turn. Rectangle and kind must change
// together, or a horizontal tube would keep its horizontal strokes in an upright rectangle.
void CSolSector::Flip(int)
{
    TurnRect();
    pointKind = TurnedShapeKind(pointKind);
}

bool CSolSector::EditProperties(PropertyDialogs& dialogs)
{
    if (typeCode != 8)
        return false;
    // The sheet counts kinds from 0 and the object from 1. The arithmetic is done in long long so
    // that the extreme int values cannot overflow.
    sheet.shapeIndex = static_cast<int>(pointKind - 1LL);
    sheet.colour = backColour;
    sheet.lightPosition = reserved2;
    sheet.shapePercent = shapePercent;
    // When the sheet returns false the object's fields stay untouched; whatever these four sheet
    // members then hold is overwritten at the next opening.
    if (!dialogs.RunShapeSheet(sheet))
        return false;
    pointKind = static_cast<int>(sheet.shapeIndex + 1LL);
    backColour = sheet.colour;
    reserved2 = sheet.lightPosition;
    // This also changes how many secondRanges entries the next stored record carries.
    shapePercent = sheet.shapePercent;
    return true;
}

void CSolSector::Draw(DrawContext& dc)
{
    // drawRect is part of the record, so drawing affects what is stored later.
    drawRect = shapeRect;
    dc.Save();
    DrawFigure(dc);
    dc.Restore();
    if (selected == 1)
        InvertHandles(dc);
}

void CSolSector::DrawFigure(DrawContext& dc)
{
    DrawShadedFigure(dc, shapeRect, {pointKind, reserved2, shapePercent, backColour, false});
}

void DrawShadedFigure(DrawContext& dc, const CRect& r, const ShadedFigure& figure)
{
    const int x0 = r.left, y0 = r.top;
    // The sizes are 64-bit so that products such as h * light and sums such as y0 + 2 * s cannot
    // overflow before ClampCoordinate brings them back to int.
    std::int64_t w = RectWidth(r), h = RectHeight(r);
    // Percentages beyond 0 to 100 would turn the shades negative or pull a taper out of the
    // rectangle: they are held to that range.
    const std::int64_t light = std::clamp(figure.light, 0, 100), taper = std::clamp(figure.taper, 0, 100);
    const Color base = figure.base;
    // The pen is twice as wide as the one-unit step between strokes, so neighbours overlap.
    // StrokeCulling gets the same width because its margin depends on it.
    constexpr int kPenWidth = 2;
    const StrokeCulling shows(dc, kPenWidth);
    auto pen = [&](Color c) { dc.SetPen(LogPen{PS_SOLID, {kPenWidth, kPenWidth}, c}); };
    auto line = [&](const CPoint& a, const CPoint& b, Color c) {
        if (!shows.LineShows(a, b))
            return;
        pen(c);
        dc.Line(a, b);
    };
    auto at = [](std::int64_t x, std::int64_t y) { return CPoint{ClampCoordinate(x), ClampCoordinate(y)}; };
    const int kind = figure.kind;
    if (kind >= 1 && kind <= 4) {
        // A bend fits the square on the shorter side, at the rectangle's top left corner. Arc i
        // has radius s - i and only three quarters of the side are used: s = 100 gives 75 arcs,
        // with radii 100 down to 26, and leaves the inner quarter open.
        const std::int64_t s = std::min(w, h);
        const std::int64_t c = 3 * s / 4;
        if (c <= 0)
            return;
        // Arc 0 is the outermost, which lies to the right in kinds 1 and 4 and to the left in 2
        // and 3. Reversing the light for the first pair makes 0 mean the left side in all four.
        const std::int64_t l = (kind == 1 || kind == 4) ? 100 - light : light;
        // With s = 100, kind 2 and light 50, t is 37: arc 37 gets the full base colour and arc 0
        // gets 38/75 of it.
        const std::int64_t t = (l * s * 3 / 4) / 100;
        for (std::int64_t i = 0; i < c; ++i) {
            CRect box;
            CPoint from, to;
            switch (kind) {
            case 1:
                box = {ClampCoordinate(x0 + i - s), ClampCoordinate(y0 + i), ClampCoordinate(x0 + s - i),
                       ClampCoordinate(y0 + 2 * s - i)};
                from = at(x0 + s - i, y0 + s);
                to = at(x0, y0 + i);
                break;
            case 2:
                box = {ClampCoordinate(x0 + i), ClampCoordinate(y0 + i), ClampCoordinate(x0 + 2 * s - i),
                       ClampCoordinate(y0 + 2 * s - i)};
                from = at(x0 + s, y0 + i);
                to = at(x0 + i, y0 + s);
                break;
            case 3:
                box = {ClampCoordinate(x0 + i), ClampCoordinate(y0 + i - s), ClampCoordinate(x0 + 2 * s - i),
                       ClampCoordinate(y0 + s - i)};
                from = at(x0 + i + 5, y0);
                to = at(x0 + s, y0 + s - i);
                break;
            default:
                box = {ClampCoordinate(x0 + i - s), ClampCoordinate(y0 + i - s), ClampCoordinate(x0 + s - i),
                       ClampCoordinate(y0 + s - i)};
                from = at(x0, y0 + s - i);
                to = at(x0 + s - i, y0);
                break;
            }
            // Each figure runs a quarter of its ellipses, from one axis to the next.
            const int cx = static_cast<int>((std::int64_t{box.left} + box.right) / 2);
            const int cy = static_cast<int>((std::int64_t{box.top} + box.bottom) / 2);
            const CRect quarter = kind == 1   ? CRect{cx, box.top, box.right, cy}
                                  : kind == 2 ? CRect{box.left, box.top, cx, cy}
                                  : kind == 3 ? CRect{box.left, cy, cx, box.bottom}
                                              : CRect{cx, cy, box.right, box.bottom};
            // The test comes before the pen is set, so a hidden arc costs no pen change.
            if (!shows.ArcShows(box, quarter))
                continue;
            pen(shade(base, c - distance(i, t), c));
            dc.Arc(box, from, to);
        }
    } else if (kind == 5 || kind == 9 || kind == 10) {
        // One stroke per unit of height, brightest at row t: h = 40 and light 50 put it at row 20,
        // while row 0 gets half the base colour.
        const std::int64_t t = h * light / 100;
        for (std::int64_t i = 0; i < h; ++i) {
            const Color c = shade(base, h - distance(i, t), h);
            // m is where stroke i meets the narrow end, centred on the height. With h = 40 and
            // taper 50 it runs from 10 to 29 as i goes from 0 to 39; taper 100 gives m = i, a
            // straight tube, and taper 0 brings all strokes to the middle.
            const std::int64_t m = (100 - taper) * h / 200 + taper * i / 100;
            if (kind == 5)
                line(at(x0, y0 + i), at(x0 + w, y0 + i), c);
            else if (kind == 9)
                line(at(x0, y0 + i), at(x0 + w, y0 + m), c);
            else
                line(at(x0, y0 + m), at(x0 + w, y0 + i), c);
        }
    } else if (kind == 6 || kind == 11 || kind == 12) {
        // The same scheme turned on its side: strokes are counted from the left, and the width
        // takes the height's place.
        const std::int64_t t = w * light / 100;
        for (std::int64_t i = 0; i < w; ++i) {
            const Color c = shade(base, w - distance(i, t), w);
            const std::int64_t m = (100 - taper) * w / 200 + taper * i / 100;
            if (kind == 6)
                line(at(x0 + i, y0), at(x0 + i, y0 + h), c);
            else if (kind == 11)
                line(at(x0 + i, y0), at(x0 + m, y0 + h), c);
            else
                line(at(x0 + m, y0), at(x0 + i, y0 + h), c);
        }
    } else if (kind == 7 || kind == 8) {
        // The light runs from the centre outward: with w = h = 100 and light 50, t is 50, so ring
        // 49 gets 99/100 of the base colour and ring 2 only 52/100.
        const std::int64_t t = (100 - light) * w / 100;
        const auto box = [&](std::int64_t i) -> CRect {
            if (kind == 7 && figure.discSidesFixed)
                return {ClampCoordinate(x0 + 3), ClampCoordinate(y0 + i), ClampCoordinate(x0 + w - 3),
                        ClampCoordinate(y0 + h - i)};
            if (kind == 7)
                return {ClampCoordinate(x0 + i), ClampCoordinate(y0 + i), ClampCoordinate(x0 + w - i),
                        ClampCoordinate(y0 + h - i)};
            return {ClampCoordinate(x0 + i), ClampCoordinate(y0 + 3), ClampCoordinate(x0 + w - i),
                    ClampCoordinate(y0 + h - 3)};
        };
        // The discs are nested, each drawn over the last: of those whose fill covers the whole
        // clipping, the innermost paints over what the others did there.
        std::int64_t first = 2;
        // The search may stop at the first ring that fails, since each later ring lies within it.
        // Without a clipping Encloses is false at once, so first stays 2 and all rings are drawn.
        for (std::int64_t i = 2; i < h / 2 && shows.Encloses(box(i)); ++i)
            first = i;
        for (std::int64_t i = first; i < h / 2; ++i) {
            if (!shows.EllipseShows(box(i)))
                continue;
            pen(shade(base, w - distance(i, t), w));
            dc.Ellipse(box(i));
        }
    }
}

} // namespace dcs::graphics
