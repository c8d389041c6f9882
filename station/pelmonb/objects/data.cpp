// PelmonB's data value: its binding and its redraw.
#include "station/pelmonb/objects/data.h"

#include "station/objects/picture_restore.h"

namespace dcs::station::pelmonb {

// Binds a data value to its point and draws it as coloured text. UpdateInputs stores the value,
// flags and online state; NextDrawing turns value and online state into colours, text and cover,
// and DrawDynamic paints them. A plan made by PlanTickDrawing is what the next DrawDynamic paints,
// so inputs updated after planning miss that drawing.
DCS_IMPLEMENT_SERIAL(CData, &station::CData::classCRuntime, 1)

void CData::UpdateInputs(const StationInputs& in, FlagPreset preset)
{
    if (preset == FlagPreset::Preset)
        goodFlag = normalFlag = 1;
    online = !BoundStationOffline(in.tables(), *this);
    const auto kind = StationPoints::KindOf(pointKind);
    // The online state above is refreshed even for these kinds, so a digital binding still
    // switches to the off-line caption.
    if (!kind || *kind == PointKind::DI || *kind == PointKind::DO || *kind == PointKind::DM)
        return;
    previousValue = value;
    liveKind = pointKind;
    const StationPoint* p = in.points().Find(*kind, pointNumber);
    // A missing TM point reads 0, and the early return leaves the flags and status word alone.
    if (*kind == PointKind::TM) {
        value = p ? static_cast<float>(p->live.state) : 0.0f;
        return;
    }
    value = static_cast<float>(in.Value(pointKind, pointNumber));
    // Without a record the flags stay at the preset 1, or under Keep at their last reading; the
    // status word stays too.
    if (!p)
        return;
    goodFlag = p->live.changeFlag; // the scan keeps the quality flag there
    statusWord = p->live.status;
    // An AO point's marker is not taken over, so after a preset its normal flag remains 1.
    if (*kind != PointKind::AO)
        normalFlag = p->live.forcedAlarmMarker;
}

std::string CData::PelmonText() const { return online ? ValueWithUnit() : caption2; }

PaintedText& CData::PlanTickDrawing(DrawContext& dc)
{
    painted.Plan(NextDrawing(dc));
    return painted;
}

TextDrawing CData::NextDrawing(DrawContext& dc)
{
    const Color text = textBands.on == 1 ? FiveBandColour(BandTable(textBands), value, textColour) : textColour;
    const Color back =
        backgroundBands.on == 1 ? FiveBandColour(BandTable(backgroundBands), value, backgroundColour) : backgroundColour;
    // This kind is drawn with both flags at 1, whatever the binding left in them.
    if (liveKind == kElapsedTimeKind)
        goodFlag = normalFlag = 1;
    ApplyFontWidth(font, designExtent.x, designExtent.y);
    TextDrawing next{textOrigin, PelmonText(), {DrawingFont(), text, transparent != 1, back, std::nullopt, 0},
                     painted.Covering(shapeRect), std::nullopt};
    // Opaque, the box of the new text in its background covers what it holds.
    if (transparent != 1)
        FillTextBox(dc, next, back);
    return next;
}

void CData::DrawDynamic(DrawContext& dc)
{
    const TextDrawing next = painted.Planned() ? painted.TakePlan() : NextDrawing(dc);
    // Opaque, the new text's box in its background first.
    if (GiveBackBeforeDrawing(dc, *this, painted, next, backColour))
        textExtent = DrawMeasuredText(dc, next.origin, next.text, shapeRect, position, painted, next.look, next.cover);
}

} // namespace dcs::station::pelmonb
