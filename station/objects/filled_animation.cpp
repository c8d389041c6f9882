// The shared animation of the station's filled shapes.
#include "station/objects/filled_animation.h"

#include "graphics/model/group.h"
#include "graphics/model/picture_geometry.h"
#include "graphics/model/type_codes.h"
#include "station/objects/picture_restore.h"
#include "station/objects/station_display.h"

#include <cmath>

namespace dcs::station {

// Drives the tick of a filled shape: point values are read into the object, colours are decided
// from them, and the figure is drawn through the shape's own DrawFigure. The update must run
// before the redraw, which reads only stored values. A redraw is skipped, moves the figure or
// draws it in place, and only the last stores what it saw for the next comparison. Neighbouring
// shapes and groups are then repainted through the window's object list.
void FilledAnimation::UpdateInputs(const StationInputs& in, bool stateTable)
{
    graphics::FilledShape& s = Shape();
    // The second point's kind and number are held in highLimit and lowLimit. They are returned
    // because a digital link reads its alarm flag from that second point, not the first.
    auto twoPoints = [&] {
        digitalState = in.Digital(s.pointKind, s.pointNumber);
        const int kind = LimitAsInt(s.highLimit), number = LimitAsInt(s.lowLimit);
        secondDigitalState = in.Digital(kind, number);
        return std::pair{kind, number};
    };
    switch (s.linkKind) {
    case 0:
        if (s.borderRangeOn != 0 || s.fillRangeOn != 0 || s.moveOn != 0 || s.hideOn != 0 || s.blink != 0) {
            s.value = static_cast<float>(in.Value(s.pointKind, s.pointNumber));
            alarmAcknowledged = in.ChangeFlag(s.pointKind, s.pointNumber);
        }
        break;
    case 1:
        // With the table on, only the entries are read; the two states and the alarm flag keep
        // their earlier values.
        if (stateTable && s.stateTable.on != 0) {
            for (std::size_t i = 0; i < graphics::kStateTableEntries; ++i)
                entryValues[i] = in.Digital(s.stateTable.entries[i].kind, s.stateTable.entries[i].number);
        } else if (s.stateLineColourOn != 0 || s.stateColourOn != 0 || s.hideOn != 0 || s.blink != 0) {
            const auto [kind, number] = twoPoints();
            alarmAcknowledged = in.ChangeFlag(kind, number);
        }
        break;
    case 2: twoPoints(); break;
    case 3:
        digitalState = secondDigitalState = in.BlockBit(s.packedStation, s.packedType, s.packedBlock, s.packedBit);
        break;
    default: break;
    }
}

graphics::LinkInputs FilledAnimation::Inputs()
{
    graphics::FilledShape& s = Shape();
    graphics::LinkInputs in;
    in.value = s.value;
    in.firstState = digitalState;
    in.secondState = secondDigitalState;
    in.alarmAcknowledged = alarmAcknowledged;
    in.entryValues = entryValues;
    in.blinkPhase = BlinkPhase(s);
    in.flashPhase = flashPhase;
    return in;
}

void FilledAnimation::DrawWith(DrawContext& dc, Color line, Color fill, const CRect& at)
{
    const graphics::FilledShape& s = Shape();
    dc.Save();
    dc.SetPen(LogPen{PS_SOLID, {s.lineWidth, s.lineWidth}, line});
    dc.SetBrush(LogBrush{BS_SOLID, fill, 0});
    DrawFigure(dc, at);
    dc.Restore();
}

std::optional<CRect> FilledAnimation::MovedPlace()
{
    graphics::FilledShape& s = Shape();
    if (s.linkKind != 0 || s.moveOn == 0)
        return std::nullopt;
    return MovedRect(s.shapeRect, MoveOffset(s.value, s.moveHigh, s.moveLow, s.moveDistance), s.moveDirection);
}

void FilledAnimation::DrawStaticFigure(DrawContext& dc)
{
    graphics::FilledShape& s = Shape();
    const std::optional<CRect> moved = MovedPlace();
    DrawWith(dc, s.borderColour, s.fillColour, moved ? RepaintedPlace(*moved, s.moveOrigin) : s.shapeRect);
}

void FilledAnimation::DrawDecided(DrawContext& dc, graphics::LinkRules rules)
{
    if (MovedPlace()) {
        DrawStaticFigure(dc);
        return;
    }
    // The rules were passed by value, so switching off the alarm tests here does not reach the
    // caller's copy.
    rules.alarmTests = false;
    const graphics::ShapeLook look = graphics::EvaluateFilledLinks(Shape(), Inputs(), rules);
    DrawWith(dc, look.line, look.fill, Shape().shapeRect);
}

// Cases that must draw are ruled out first, then a blink that cannot show is looked for. Until a
// redraw has completed, the remembered states are -1, so a state of 0 or 1 counts as a change.
bool FilledAnimation::Skips(SkipRule rule)
{
    const graphics::FilledShape& s = Shape();
    if (rule == SkipRule::None || s.blink != 1)
        return false;
    // An acknowledgement is a change: the shape that blinked on the alarm is drawn once more.
    bool changed = digitalState != previousFirstState || secondDigitalState != previousSecondState ||
                   alarmAcknowledged != previousAlarmAcknowledged;
    if (rule == SkipRule::Rectangle)
        changed = changed || entryValues != previousEntryValues;
    if (changed)
        return false;
    const bool alarmBlink =
        (s.linkKind == 0 && graphics::IsAlarmCondition(graphics::ConditionCodes::SheetPage, s.blinkCondition)) ||
        (s.linkKind == 1 && s.blinkState == graphics::kAlarmDigitalState);
    if (alarmBlink && alarmAcknowledged == 1)
        return true;
    // For example, on an unchanged digital link with blinkState 1 and secondDigitalState 0, the
    // rectangle rule skips the draw.
    return rule == SkipRule::Rectangle && s.linkKind == 1 && secondDigitalState != s.blinkState &&
           s.blinkState != graphics::kAlarmDigitalState;
}

Redrawn FilledAnimation::RedrawFilled(DrawContext& dc, const FilledTraits& traits)
{
    graphics::FilledShape& s = Shape();
    if (Skips(traits.skip))
        return Redrawn::Skipped;
    const graphics::ShapeLook look = graphics::EvaluateFilledLinks(s, Inputs(), traits.rules);
    if (s.linkKind == 0 && s.moveOn != 0) {
        Move(dc);
        return Redrawn::Moved;
    }
    DrawWith(dc, look.line, look.fill, s.shapeRect);
    if (look.hidden && traits.repaintsHidden)
        RepaintSameKind(dc);
    // The test of display here is what lets RepaintGroups use it without a check of its own.
    if (traits.repaintsGroups && s.linkKind >= 0 && s.linkKind <= 3 && display &&
        (traits.groupsWhenSuppressed || display->groupRepaintSuppression == 0))
        RepaintGroups(dc);
    previousFirstState = digitalState;
    previousSecondState = secondDigitalState;
    previousAlarmAcknowledged = alarmAcknowledged;
    previousEntryValues = entryValues;
    return Redrawn::Drawn;
}

// The new place is worked out first, so a direction outside 0 to 3 returns with the old figure
// still standing. The erase needs the old moveOrigin; overwriting it sooner would leave the old
// figure on the canvas.
void FilledAnimation::Move(DrawContext& dc)
{
    graphics::FilledShape& s = Shape();
    const std::optional<CRect> moved = MovedPlace();
    if (!moved)
        return;
    EraseMoved(dc, s.moveOrigin, s.backColour);
    s.moveOrigin = *moved;
    DrawWith(dc, s.borderColour, s.fillColour, s.moveOrigin);
}

// The walk also meets the shape itself; the rectangle comparison leaves it out, along with any
// other shape at exactly the same place. The rest are drawn by DrawStaticFigure, which starts no
// repaint of neighbours, so hidden shapes do not set each other off.
void FilledAnimation::RepaintSameKind(DrawContext& dc)
{
    const graphics::FilledShape& s = Shape();
    if (!display || !display->mainObjects)
        return;
    for (const auto& object : *display->mainObjects) {
        if (object->typeCode != s.typeCode || object->GetRuntimeClass() != s.GetRuntimeClass())
            continue;
        auto* other = dynamic_cast<FilledAnimation*>(object.get());
        const auto* otherShape = dynamic_cast<const graphics::FilledShape*>(object.get());
        if (!other || !otherShape || otherShape->shapeRect == s.shapeRect ||
            !RepaintOverlap(s.shapeRect, otherShape->shapeRect))
            continue;
        other->DrawStaticFigure(dc);
    }
}

void FilledAnimation::RepaintGroups(DrawContext& dc)
{
    const graphics::FilledShape& s = Shape();
    if (!display->mainObjects || display->repaintingGroups)
        return;
    // If drawing a member leads back here, the flag makes the inner call return at once. The
    // destructor clears it even when a member's Draw throws; otherwise later group repaints would
    // stay switched off.
    struct Repainting {
        bool& flag;
        explicit Repainting(bool& f) : flag(f) { flag = true; }
        ~Repainting() { flag = false; }
        Repainting(const Repainting&) = delete;
        Repainting& operator=(const Repainting&) = delete;
    } repainting(display->repaintingGroups);
    for (const auto& object : *display->mainObjects) {
        auto* group = dynamic_cast<graphics::CGroup*>(object.get());
        if (object->typeCode != graphics::type_code::CGroup || !group || !RepaintOverlap(s.shapeRect, group->groupRect))
            continue;
        group->PlaceMembers();
        for (const auto& member : group->members)
            member->Draw(dc);
    }
}

// With shape from 0 to 10 both ways and other at -5, 3, 15, 6, neither side of other is inside,
// but spansX and yInside hold, so the two overlap. Equal rectangles give false, because each
// comparison is strict.
bool RepaintOverlap(const CRect& shape, const CRect& other)
{
    const int L = shape.left, T = shape.top, R = shape.right, B = shape.bottom;
    const int l = other.left, t = other.top, r = other.right, b = other.bottom;
    const bool xInside = (L < l && l < R) || (L < r && r < R);
    const bool yInside = (T < t && t < B) || (T < b && b < B);
    const bool spansX = l < L && r > R;
    const bool spansY = t < T && b > B;
    return (xInside && yInside) || (xInside && spansY) || (spansX && yInside) || (spansX && spansY) ||
           (L < l && r < R && spansY) || (spansX && T < t && b < B);
}

int MoveOffset(double v, double upper, double lower, int distance)
{
    if (upper == lower)
        return 0;
    // With limits 0 and 100 and distance 200, a value of 75 gives 150. The value is not held to
    // the limits first, so 125 gives 250 and -25 gives -50.
    return graphics::TruncCoordinate((v - lower) * distance / (upper - lower));
}

std::optional<CRect> MovedRect(const CRect& home, int offset, int direction)
{
    CRect r = home;
    // The 64-bit sum cannot overflow before it is clamped. Each edge is clamped by itself, so at
    // the bound the rectangle can become narrower.
    auto shift = [&](int& a, int& b, int by) {
        a = graphics::ClampCoordinate(static_cast<std::int64_t>(a) + by);
        b = graphics::ClampCoordinate(static_cast<std::int64_t>(b) + by);
    };
    switch (direction) {
    case 0: shift(r.left, r.right, offset); break;
    case 1: shift(r.left, r.right, -offset); break;
    case 2: shift(r.top, r.bottom, -offset); break;
    case 3: shift(r.top, r.bottom, offset); break;
    default: return std::nullopt;
    }
    return r;
}

void EraseMoved(DrawContext& dc, const CRect& last, Color background)
{
    // Pen and brush share the colour, so the outline is wiped with the inside. The whole grown
    // rectangle is filled, so anything else drawn there is covered too.
    dc.Save();
    dc.SetPen(LogPen{PS_SOLID, {1, 1}, background});
    dc.SetBrush(LogBrush{BS_SOLID, background, 0});
    dc.Rectangle(graphics::InflateRect(last, 2, 2));
    dc.Restore();
}

// The brush is selected without Save or Restore so that it stays in force for the caller's
// drawing; undoing it is left to the caller.
void SelectPatternBrush(DrawContext& dc, const graphics::FilledShape& s)
{
    if (s.fillMode != 1)
        dc.SetBrush(LogBrush{BS_SOLID, s.fillColour, 0});
    else if (s.fillStyle < 6)
        dc.SetBrush(LogBrush{BS_HATCHED, s.fillColour, s.hatchStyle});
    else if (s.fillStyle == 6)
        dc.SetNullBrush();
}

// Writes over the border colour and every range without looking at what they hold, so calling it
// after settings have been loaded would lose them.
void SetStationDefaults(graphics::FilledShape& s)
{
    s.borderColour = Rgb(255, 255, 255);
    for (graphics::ColourRange& r : s.borderRanges)
        r = {0, 1.0, 0};
    for (graphics::ColourRange& r : s.fillRanges)
        r = {Rgb(255, 255, 255), 1.0, 0};
}

} // namespace dcs::station
