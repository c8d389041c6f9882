// The station's sector: its per-tick pie and its full repaint.
#include "station/objects/sol_sector.h"

#include "graphics/links/link_evaluation.h"
#include "station/objects/filled_animation.h"


namespace dcs::station {

// Shows the sector as a shaded figure on a full repaint and as a flat pie on the tick.
// UpdateInputs fetches the value or state, then Tick decides whether DrawDynamic runs, which
// settles the colours or the moved place and calls DrawPie. Both paths write drawRect, which
// doubles as the pie's radial points.
DCS_IMPLEMENT_SERIAL(CSolSector, &graphics::CSolSector::classCRuntime, 1)

CSolSector::CSolSector()
{
    borderColour = Rgb(255, 255, 255);
    for (graphics::ColourRange& r : firstRanges)
        r = {0, 1.0, 0};
    for (graphics::ColourRange& r : secondRanges)
        r = {Rgb(255, 255, 255), 1.0, 0};
}

void CSolSector::Draw(DrawContext& dc)
{
    drawRect = shapeRect;
    dc.Save();
    DrawFigure(dc);
    dc.Restore();
}

void CSolSector::DrawPie(DrawContext& dc, const CRect& at)
{
    // For the rectangle (10, 20, 50, 60), kinds 1 and 4 start at (50, 60) and end at (10, 20).
    // Another kind uses whatever drawRect holds, after a full repaint the corners of shapeRect.
    switch (SectorKind()) {
    case 1:
    case 4: drawRect = {at.right, at.bottom, at.left, at.top}; break;
    case 2:
    case 3: drawRect = at; break;
    default: break;
    }
    dc.Pie(at, StartPoint(), EndPoint());
}

void CSolSector::DrawDynamic(DrawContext& dc)
{
    // Start from the stored colours, which stay in force when no band matches or no change is
    // switched on.
    Color line = borderColour, fill = fillColour;
    const int kind = LinkKind();
    const double v = value;
    if (kind == 0) {
        using graphics::BandRule;
        if (LineColourChange() == 1)
            line = graphics::BandColour(firstRanges, v, BandRule::OpenFiveLimits).value_or(line);
        if (FillColourChange() == 1)
            fill = graphics::BandColour(secondRanges, v, BandRule::OpenFiveLimits).value_or(fill);
    } else if (kind == 1) {
        if (DigitalLineColourOn() == 1)
            line = static_cast<Color>(digitalState == 0 ? stateInts[2] : stateInts[3]);
        if (DigitalFillColourOn() == 1)
            fill = digitalState == 0 ? stateColour0 : stateColour1;
    }
    // Hiding and blinking come after the bands and digital colours so that the background colour
    // wins over them.
    if (Hide() == 1 && ((kind == 0 && graphics::ValueConditionHolds(HideCondition(), HideValue(), v)) ||
                        (kind == 1 && digitalState == DigitalHideState())))
        line = fill = backColour;
    if (blink == 1 && BlinkPhase(*this) == 0 &&
        ((kind == 0 && graphics::ValueConditionHolds(BlinkCondition(), BlinkValue(), v)) ||
         (kind == 1 && digitalState == DigitalBlinkState())))
        line = fill = backColour;

    auto pie = [&](Color l, Color f, const CRect& at) {
        dc.Save();
        dc.SetPen(LogPen{PS_SOLID, {lineWidth, lineWidth}, l});
        dc.SetBrush(LogBrush{BS_SOLID, f, 0});
        DrawPie(dc, at);
        dc.Restore();
    };
    // A moving sector is drawn in its stored colours; the colours settled above do not reach it.
    if (kind == 0 && MoveOn() != 0) {
        const int offset = MoveOffset(v, MoveUpper(), MoveLower(), MoveDistance());
        // The offset applies to shapeRect, which never changes here, so moves do not add up from
        // tick to tick. Without a result the last pie stays on the canvas.
        const std::optional<CRect> moved = MovedRect(shapeRect, offset, MoveDirection());
        if (!moved)
            return;
        // Must run before LastDrawn is overwritten, since it needs the old place.
        EraseMoved(dc, LastDrawn(), backColour);
        LastDrawn() = *moved;
        pie(borderColour, fillColour, LastDrawn());
        return;
    }
    pie(line, fill, shapeRect);
}

void CSolSector::UpdateInputs(const StationInputs& in)
{
    const int kind = LinkKind();
    // The point is read only if some effect uses it; otherwise the previous value stays.
    if (kind == 0 && (LineColourChange() != 0 || FillColourChange() != 0 || MoveOn() != 0 || Hide() != 0 || blink != 0))
        value = static_cast<float>(in.Value(pointKind, pointNumber));
    else if (kind == 1 && (DigitalLineColourOn() != 0 || DigitalFillColourOn() != 0 || Hide() != 0 || blink != 0))
        digitalState = in.Digital(pointKind, pointNumber);
}

void CSolSector::Tick(DrawContext& dc)
{
    const int kind = LinkKind();
    if (kind == 0 && (LineColourChange() != 0 || FillColourChange() != 0 || MoveOn() != 0))
        DrawDynamic(dc);
    if (kind == 1 && (DigitalLineColourOn() != 0 || DigitalFillColourOn() != 0))
        DrawDynamic(dc);
    // Not tied to a link kind. A sector that also changes colour is drawn twice in one tick, the
    // second time with the flipped phase.
    if (Hide() != 0 || blink != 0) {
        FlipPhase(BlinkPhase(*this));
        DrawDynamic(dc);
    }
}

} // namespace dcs::station
