// The station's numeric display: its object update and per-tick redraw.
#include "station/objects/data.h"

#include "graphics/model/display_formats.h"
#include "station/objects/display_rules.h"
#include "station/objects/picture_restore.h"

#include <cmath>
#include <cstdint>

namespace dcs::station {

// Turns the bound point's value into coloured text and redraws it on the ticks. UpdateInputs
// stores the value, its kind and the on-line state; NextDrawing composes text, colours and area
// from them, and DrawValue puts the result on the canvas. PlanTickDrawing may compose ahead, in
// which case DrawDynamic uses up that plan instead of composing again.
DCS_IMPLEMENT_SERIAL(CData, &graphics::CData::classCRuntime, 1)

void CData::Serialize(CArchive& ar)
{
    graphics::CData::Serialize(ar);
    // The base must read the record first, because the box is built from the text origin.
    if (ar.IsLoading())
        shapeRect = TextBox(textOrigin, 10, 10);
}

void CData::UpdateInputs(const StationInputs& in)
{
    value = static_cast<float>(in.Value(pointKind, pointNumber));
    liveKind = pointKind;
    online = StationOnline(in.tables(), station);
}

void CData::ChooseBandColours()
{
    using graphics::BandRule;
    // The chosen colour is written back to the field, so a value that leaves the bands keeps the
    // colour of the last band that held.
    if (textBands.on == 1)
        textColour = graphics::BandColour(BandTable(textBands), value, BandRule::OpenFiveLimits).value_or(textColour);
    if (backgroundBands.on == 1)
        backgroundColour =
            graphics::BandColour(BandTable(backgroundBands), value, BandRule::OpenFiveLimits).value_or(backgroundColour);
}

std::string ElapsedTimeText(double seconds)
{
    // The whole seconds without sign; beyond the int range the count stops at its largest.
    const double whole = std::trunc(std::fabs(seconds));
    // The cap keeps the cast in range; NaN and infinity count as 0.
    const std::int64_t a = std::isfinite(whole) ? static_cast<std::int64_t>(std::fmin(whole, 2147483647.0)) : 0;
    std::int64_t h = 0, m = 0, s = a;
    // The signed value is tested here, so only positive times get hours: 7200 gives "2:0:0" and
    // -7200 gives "-0:120:0". Both limits are strict, so 60 gives "0:0:60".
    if (seconds > 3600.0) {
        h = a / 3600;
        m = a % 3600 / 60;
        s = a % 60;
    } else if (a > 60) {
        m = a / 60;
        s = a % 60;
    }
    return (seconds < 0.0 ? "-" : "") + std::to_string(h) + ":" + std::to_string(m) + ":" + std::to_string(s);
}

std::string CData::DisplayText() const { return online ? ValueWithUnit() : pointName; }

std::string CData::ValueWithUnit() const
{
    // Uses the kind stored together with the value, so the two always come from the same update.
    std::string text = liveKind == kElapsedTimeKind ? ElapsedTimeText(value) : graphics::FormatValue(valueFormat, value);
    if (showUnit == 1)
        text += unit;
    return text;
}

void CData::DrawDynamic(DrawContext& dc)
{
    DrawValue(dc, painted.Planned() ? painted.TakePlan() : NextDrawing(dc, transparent != 1), background);
}

void CData::DrawDynamicPopup(DrawContext& dc, const BackgroundPicture& under)
{
    // A pop-up redraw composes afresh and neither uses nor consumes a plan made for the tick.
    DrawValue(dc, NextDrawing(dc, false), under);
}

PaintedText& CData::PlanTickDrawing(DrawContext& dc)
{
    painted.Plan(NextDrawing(dc, transparent != 1));
    return painted;
}

TextDrawing CData::NextDrawing(DrawContext& dc, bool opaqueText)
{
    // The colours must be settled first, since the look and the box fill below copy them.
    ChooseBandColours();
    TextDrawing next{textOrigin, DisplayText(), {DrawingFont(), textColour, opaqueText, backgroundColour, std::nullopt, 0},
                     painted.Covering(shapeRect), std::nullopt};
    if (transparent != 1)
        FillTextBox(dc, next, backgroundColour);
    return next;
}

void CData::DrawValue(DrawContext& dc, const TextDrawing& next, const BackgroundPicture& under)
{
    // Stopping here leaves the box, extent and position as the last drawing set them.
    if (!GiveBackBeforeDrawing(dc, *this, painted, next, backColour))
        return;
    // Transparent, the library picture under it repaired; opaque, the box of the new text in the
    // display's background.
    if (!next.cover)
        under.Repair(dc, next.last);
    // The box takes the area actually drawn, and the next NextDrawing starts from it to find what
    // must be covered.
    shapeRect = painted.Draw(dc, next.origin, next.text, next.look, next.cover);
    textExtent = BoxSize(shapeRect);
    position = shapeRect;
}

} // namespace dcs::station
