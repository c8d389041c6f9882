// The per-tick redraw of PelmonB's filled shapes.
#include "station/pelmonb/objects/shape_redraw.h"

#include <algorithm>

namespace dcs::station::pelmonb {

// Decides on each tick whether a filled shape repaints, and picks the brush for its static look.
// The rules built here are fixed per class, while the countdown belongs to each object.
PelmonShapeRules ShapeRules(SkipRule skip, graphics::BandRule bands, bool digitalHideOnPacked, IdleSkip idle)
{
    PelmonShapeRules r;
    r.traits.skip = skip;
    r.traits.rules.bands = bands;
    r.traits.rules.stateTable = false;
    r.traits.rules.digitalHideOnPacked = digitalHideOnPacked;
    r.traits.rules.alarmTests = true;
    r.traits.rules.blinkHides = false;
    r.traits.repaintsGroups = false;
    r.traits.groupsWhenSuppressed = false;
    r.traits.repaintsHidden = false;
    r.idle = idle;
    return r;
}

void PelmonShape::RedrawPelmon(FilledAnimation& shape, const graphics::FilledShape& record, DrawContext& dc,
                               const PelmonShapeRules& rules)
{
    const bool unchanged = shape.digitalState == shape.previousFirstState &&
                           shape.secondDigitalState == shape.previousSecondState &&
                           shape.alarmAcknowledged == shape.previousAlarmAcknowledged;
    // A change seen on one tick sets 3, and the draws take it to 2, 1 and 0; the fourth tick, if
    // still unchanged, returns below. Blinking shapes and other link kinds never take that return.
    if (!unchanged)
        countdown = 3;
    if (record.blink == 0 && record.linkKind == 1 && unchanged &&
        (rules.idle == IdleSkip::Always || (rules.idle == IdleSkip::AfterCountdown && countdown == 0)))
        return;
    // Only a real draw uses up a turn, and the count stays at 0 for shapes that go on drawing.
    if (shape.RedrawFilled(dc, rules.traits) == Redrawn::Drawn)
        countdown = std::max(countdown - 1, 0);
}

void SelectStaticBrush(DrawContext& dc, const graphics::FilledShape& s, bool hatches)
{
    // Without hatches, the fill kinds below 6 fall through to the solid brush.
    if (s.fillMode == 1 && s.fillStyle == 6)
        dc.SetNullBrush();
    else if (hatches && s.fillMode == 1 && s.fillStyle < 6)
        dc.SetBrush(LogBrush{BS_HATCHED, s.fillColour, s.hatchStyle});
    else
        dc.SetBrush(LogBrush{BS_SOLID, s.fillColour, 0});
}

} // namespace dcs::station::pelmonb
