// PelmonB's data value: its binding and its redraw.
#include "station/pelmonb/objects/data.h"

#include "station/objects/picture_restore.h"

namespace dcs::station::pelmonb {

DCS_IMPLEMENT_SERIAL(CData, &station::CData::classCRuntime, 1)

void CData::UpdateInputs(const StationInputs& in, FlagPreset preset)
{
    if (preset == FlagPreset::Preset)
        goodFlag = normalFlag = 1;
    online = !BoundStationOffline(in.tables(), *this);
    const auto kind = StationPoints::KindOf(pointKind);
    if (!kind || *kind == PointKind::DI || *kind == PointKind::DO || *kind == PointKind::DM)
        return;
    previousValue = value;
    liveKind = pointKind;
    const StationPoint* p = in.points().Find(*kind, pointNumber);
    if (*kind == PointKind::TM) {
        value = p ? static_cast<float>(p->live.state) : 0.0f;
        return;
    }
    value = static_cast<float>(in.Value(pointKind, pointNumber));
    if (!p)
        return;
    goodFlag = p->live.changeFlag; // the scan keeps the quality flag there
    statusWord = p->live.status;
    if (*kind != PointKind::AO)
        normalFlag = p->live.forcedAlarmMarker;
}

std::string CData::PelmonText() const { return online ? ValueWithUnit() : caption2; }

void CData::Draw(DrawContext& dc) { Paint(dc, RestoreScope::DrawnBefore); }

void CData::DrawDynamic(DrawContext& dc) { Paint(dc, RestoreScope::Whole); }

void CData::Paint(DrawContext& dc, RestoreScope scope)
{
    const Color text = textBands.on == 1 ? FiveBandColour(BandTable(textBands), value, textColour) : textColour;
    const Color back =
        backgroundBands.on == 1 ? FiveBandColour(BandTable(backgroundBands), value, backgroundColour) : backgroundColour;
    if (liveKind == kElapsedTimeKind)
        goodFlag = normalFlag = 1;
    ApplyFontWidth(font, designExtent.x, designExtent.y);
    TextLook look{DrawingFont(), text, transparent != 1, back, std::nullopt, 0};
    dc.Save();
    dc.SetTextColor(look.text);
    dc.SetBackground(look.opaque, look.background);
    dc.SetFont(look.font);
    const std::string shown = PelmonText();
    const CRect last = painted.Covering(shapeRect);
    if (transparent == 1) {
        RestorePicture(dc, last, backColour, *this, scope);
    } else {
        // The box of the new text in its background; what the last drawing left beyond it (a
        // longer text before, the pixels its box was rounded onto) is the picture's again, unless
        // this drawing covers it as the last one did.
        const CRect box = TextBox(textOrigin, dc.TextWidth(shown), dc.TextHeight());
        look.filledBox = box;
        look.boxColour = back;
        if (!HoldsRect(box, last) && !painted.Repeats(textOrigin, shown, look))
            RestorePicture(dc, last, backColour, *this, scope);
        EraseRect(dc, box, back);
    }
    textExtent = DrawMeasuredText(dc, textOrigin, shown, shapeRect, position, painted, look);
    dc.Restore();
}

} // namespace dcs::station::pelmonb
