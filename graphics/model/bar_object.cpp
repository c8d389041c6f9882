// CBar: record, preview drawing, copy and the bar dialog's preset and write-back.
#include "graphics/model/bar_object.h"

#include "graphics/model/picture_geometry.h"
#include "graphics/model/property_dialogs.h"
#include "graphics/model/record_io.h"

#include <algorithm>
#include <cmath>

namespace dcs::graphics {

// Keeps a bar graph in the archive, draws its preview and carries its settings to and from the bar
// dialog. EditProperties presets the object's own dialog data, runs the dialog and writes the
// result back only when the dialog returns true. Draw paints the background and then the fill that
// BarFillRect computes, which may be none. The order of the calls in Serialize is the layout of
// the stored record, so a member cannot be moved there without making existing pictures
// unreadable.
DCS_IMPLEMENT_SERIAL(CBar, &CDraw::classCRuntime, 1)

CBar::CBar() : RectShape(30, false) {}

CBar::CBar(const CRect& rect, Color foreColour, Color fillColour, const std::string& text)
    : RectShape(30, false), creationFore(foreColour), creationFill(fillColour), textOne(text), barColourIndex(0)
{
    shapeRect = rect;
    position = rect;
    station = 1;
    pointNumber = 0;
    pointKind = point_kind::AI;
}

// CDraw's part comes first and the rectangle is exchanged here, because RectShape's Serialize is
// not called. The dialog data is left out, since EditProperties presets it anew.
void CBar::Serialize(CArchive& ar)
{
    CDraw::Serialize(ar);
    ExchangeRect(ar, shapeRect);
    ar.ExchangeAll(frame, direction);
    ExchangeColour(ar, barColour);
    ExchangeColour(ar, backgroundColour);
    ExchangeColour(ar, creationFore);
    ExchangeColour(ar, creationFill);
    ExchangeFloat(ar, previewMax);
    ExchangeFloat(ar, previewMin);
    ar.ExchangeAll(textOne, textTwo, bands.on);
    // All five bands are exchanged even when bands.on is 0, so the record's layout does not depend
    // on that flag.
    for (std::size_t k = 0; k < 5; ++k) {
        ExchangeColour(ar, bands.colours[k]);
        ar.ExchangeAll(bands.limits[k], bands.indices[k]);
    }
    ar.ExchangeAll(maxFill, minFill, maxValue, minValue, barColourIndex, backgroundColourIndex);
}

std::optional<CRect> BarFillRect(const CRect& r, int direction, double v, double lo, double hi)
{
    // Equal limits would divide by zero below. A NaN limit passes the first test, as NaN differs
    // from everything, and is caught by isfinite.
    if (!(hi != lo) || !std::isfinite(v) || !std::isfinite(lo) || !std::isfinite(hi))
        return std::nullopt;
    const double part = (v - lo) / (hi - lo);
    // The clamp comes before the cast because converting a double beyond the int64 range is
    // undefined. With v 1.07, lo 0, hi 1.6 and a span of 100, part is 0.66875 and the length is
    // cut to 66.
    const auto length = [part](int span) { return ClampCoordinate(static_cast<std::int64_t>(std::clamp(
                                                part * span, -4.0e9, 4.0e9))); };
    const int w = RectWidth(r), h = RectHeight(r);
    switch (direction) {
    case bar_direction::Up: return CRect{r.left, ClampCoordinate(std::int64_t{r.bottom} - length(h)), r.right, r.bottom};
    case bar_direction::Right: return CRect{r.left, r.top, ClampCoordinate(std::int64_t{r.left} + length(w)), r.bottom};
    case bar_direction::Down: return CRect{r.left, r.top, r.right, ClampCoordinate(std::int64_t{r.top} + length(h))};
    case bar_direction::Left: return CRect{ClampCoordinate(std::int64_t{r.right} - length(w)), r.top, r.right, r.bottom};
    default: return std::nullopt;
    }
}

void CBar::Draw(DrawContext& dc)
{
    highLimit = 0.9f;
    CheckAlarm();
    dc.Save();
    dc.SetBrush(LogBrush{BS_SOLID, backgroundColour, 0});
    dc.Rectangle(shapeRect);
    if (const auto fill = BarFillRect(shapeRect, direction, value, previewMin, previewMax)) {
        dc.SetBrush(LogBrush{BS_SOLID, barColour, 0});
        dc.Rectangle(*fill);
    }
    dc.Restore();
    if (selected == 1)
        InvertHandles(dc);
}

void PresetBarDialog(const CBar& o, BarDialogData& d)
{
    d.backgroundIndex = o.backgroundColourIndex;
    d.barIndex = o.barColourIndex;
    d.background = o.backgroundColour;
    d.bar = o.barColour;
    d.direction = o.direction;
    d.maxFill = o.maxFill;
    d.minFill = o.minFill;
    d.maxValue = o.maxValue;
    d.minValue = o.minValue;
    d.bandsOn = o.bands.on;
    d.bands.colours = o.bands.colours;
    d.bands.indices = o.bands.indices;
    d.bands.values = o.bands.limits;
    d.pointName = o.pointName;
    d.browse.station = o.station;
    d.browse.number = o.pointNumber;
    d.browse.kind = o.pointKind;
    d.browse.tag = o.pointName;
    d.browse.kindFilter = kind_filter::Analog;
}

void ApplyBarDialog(const BarDialogData& d, CBar& o)
{
    o.maxFill = d.maxFill;
    o.minFill = d.minFill;
    o.maxValue = d.maxValue;
    o.minValue = d.minValue;
    o.station = d.browse.station;
    o.pointNumber = d.browse.number;
    o.pointKind = d.browse.kind;
    // The name comes back from the browse data, not from d.pointName, so that it matches the
    // station, number and kind taken above.
    o.pointName = d.browse.tag;
    o.backgroundColour = d.background;
    o.backgroundColourIndex = d.backgroundIndex;
    o.barColour = d.bar;
    o.barColourIndex = d.barIndex;
    o.direction = d.direction;
    o.bands.on = d.bandsOn;
    // Switching the bands off keeps the object's former colours, indices and limits.
    if (o.bands.on == 1) {
        o.bands.colours = d.bands.colours;
        o.bands.indices = d.bands.indices;
        o.bands.limits = d.bands.values;
    }
}

bool CBar::EditProperties(PropertyDialogs& dialogs)
{
    PresetBarDialog(*this, dialog);
    if (!dialogs.RunBarDialog(dialog))
        return false;
    ApplyBarDialog(dialog, *this);
    return true;
}

} // namespace dcs::graphics
