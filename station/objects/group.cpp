// The station's group: placing and painting the members, the state fill, blink and state table.
#include "station/objects/group.h"

#include "graphics/links/link_evaluation.h"
#include "graphics/model/filled_shape.h"
#include "graphics/model/fold_line.h"
#include "graphics/model/line.h"
#include "graphics/model/property_rules.h"
#include "graphics/model/type_codes.h"
#include "station/objects/text.h"

#include <limits>

namespace dcs::station {

// Repaints a group of drawing objects on every tick according to its link's value or state.
// UpdateInputs stores fresh point values, then Tick flips the blink and flash phases and calls
// DrawDynamic, which draws the members, covers them with the background colour if a condition
// holds, and recolours them from the state table. Two things carry over from one redraw to the
// next: m_filled, which says that the members were covered, and the members' own colours, which
// the state table overwrites in place.
DCS_IMPLEMENT_SERIAL(CGroup, &graphics::CGroup::classCRuntime, 1)

CGroup::CGroup() = default;

void CGroup::Serialize(CArchive& ar)
{
    // The markers must be set before the base class writes the record. They stay set in the object
    // after the store.
    if (ar.IsStoring())
        markers = graphics::RecordMarkers::Newest();
    graphics::CGroup::Serialize(ar);
}

int CGroup::LargestMemberCount() const { return std::numeric_limits<int>::max(); }

void CGroup::Draw(DrawContext& dc)
{
    PlaceMembers();
    for (const auto& member : members)
        member->Draw(dc);
}

// Here x is the threshold and value the live reading. An alarmAcknowledged of 0 counts as
// unacknowledged, which matters to link kinds 0 and 1 only. Kind 3 compares nothing but the state,
// and for other kinds no condition holds.
bool CGroup::ConditionHolds(int condition, double x, int state) const
{
    const bool unacknowledged = alarmAcknowledged == 0;
    if (linkKind == 0)
        return graphics::AnalogConditionHolds(graphics::ConditionCodes::SheetPage, condition, x, value, unacknowledged);
    if (linkKind == 1)
        return graphics::DigitalConditionHolds(state, digitalState, unacknowledged);
    return linkKind == 3 && digitalState == state;
}

bool CGroup::StateFillHolds() const { return hideOn == 1 && ConditionHolds(hideCondition, hideThreshold, hideState); }

bool CGroup::BlinkFillHolds()
{
    return blink == 1 && BlinkPhase(*this) == 0 && ConditionHolds(blinkCondition, blinkThreshold, blinkState);
}

namespace {

// A member drawn again by the group's tick over its own last drawing: a text (also one of a member
// group) only where that drawing no longer stands, anything else as the full repaint draws it.
void drawMemberAgain(DrawContext& dc, graphics::CDraw& member)
{
    if (auto* text = dynamic_cast<CText*>(&member)) {
        text->Tick(dc);
        return;
    }
    // The cast is to the model's base group, so groups nested at any depth are followed. The outer
    // group has just placed this one, so its own members must be placed again before they are
    // drawn.
    if (auto* group = dynamic_cast<graphics::CGroup*>(&member)) {
        group->PlaceMembers();
        for (const auto& m : group->members)
            drawMemberAgain(dc, *m);
        return;
    }
    member.Draw(dc);
}

} // namespace

void CGroup::DrawDynamic(DrawContext& dc)
{
    // Over the rectangle its last redraw filled, the members are drawn as on a fresh background.
    if (m_filled) {
        Draw(dc);
    } else {
        PlaceMembers();
        for (const auto& member : members)
            drawMemberAgain(dc, *member);
    }
    // Kept for the next redraw. With only a blink whose condition holds, phase 0 covers the
    // members and sets m_filled; at phase 1 the next redraw therefore paints them all in full and
    // then clears it.
    const bool stateFill = StateFillHolds();
    m_filled = stateFill || BlinkFillHolds();
    if (m_filled) {
        dc.Save();
        dc.SetPen(LogPen{PS_SOLID, {1, 1}, backColour});
        dc.SetBrush(LogBrush{BS_SOLID, backColour, 0});
        dc.Rectangle(groupRect);
        dc.Restore();
    }
    // Recolouring comes after the members are drawn, so the new colours first show at the
    // following redraw.
    if (stateTable.on != 0) {
        entryValues = newEntryValues;
        RecolourMembers();
    }
}

void CGroup::RecolourMembers()
{
    // With no active entry the members keep the colours they have now, including those given by an
    // earlier entry.
    const graphics::StateTableEntry* entry = graphics::ActiveStateEntry(stateTable, entryValues);
    if (!entry)
        return;
    const std::optional<Color> fill = graphics::StateEntryFill(*entry, stateTable.flashOn, flashPhase);
    const std::optional<Color> line = graphics::StateEntryLine(*entry, stateTable.flashOn, flashPhase);
    namespace code = graphics::type_code;
    for (const auto& member : members) {
        const int type = member->typeCode;
        // The type code chooses the case and the cast guards against an object whose class does
        // not fit its code. Where the entry gives no colour, value_or leaves the old one. Members
        // of a nested group are not reached.
        if (type == code::CSolidRect || type == code::CSolRoundRect || type == code::CSolEllipse ||
            type == code::CSolPolygon) {
            if (auto* shape = dynamic_cast<graphics::FilledShape*>(member.get())) {
                shape->fillColour = fill.value_or(shape->fillColour);
                shape->borderColour = line.value_or(shape->borderColour);
            }
        } else if (type == code::CLine) {
            if (auto* l = dynamic_cast<graphics::CLine*>(member.get()))
                l->lineColours[0] = line.value_or(l->lineColours[0]);
        } else if (type == code::CFoldLine) {
            if (auto* polyline = dynamic_cast<graphics::CFoldLine*>(member.get()))
                polyline->lineColour = line.value_or(polyline->lineColour);
        }
    }
}

void CGroup::UpdateInputs(const StationInputs& in)
{
    switch (linkKind) {
    case 0:
        if (hideOn != 0 || blink != 0) {
            value = static_cast<float>(in.Value(pointKind, pointNumber));
            alarmAcknowledged = in.ChangeFlag(pointKind, pointNumber);
        }
        break;
    case 1:
        // The state table takes precedence: while it is on, digitalState and the change flag are
        // not refreshed.
        if (stateTable.on != 0) {
            for (std::size_t i = 0; i < graphics::kStateTableEntries; ++i)
                newEntryValues[i] = in.Digital(stateTable.entries[i].kind, stateTable.entries[i].number);
        } else if (hideOn != 0 || blink != 0) {
            digitalState = in.Digital(pointKind, pointNumber);
            alarmAcknowledged = in.ChangeFlag(pointKind, pointNumber);
        }
        break;
    case 3:
        digitalState = secondDigitalState = in.BlockBit(station, pointKind, pointNumber, graphics::LeadingDecimal(pointName));
        break;
    default: break;
    }
}

void CGroup::Tick(DrawContext& dc)
{
    FlipPhase(BlinkPhase(*this));
    if (hideOn != 0 || blink != 0)
        DrawDynamic(dc);
    // With a fill or blink also on, this is the tick's second redraw. It draws the members in the
    // colours the first one gave them, then recolours them by the flash phase just flipped.
    if (stateTable.on != 0) {
        if (stateTable.flashOn != 0)
            FlipPhase(flashPhase);
        DrawDynamic(dc);
    }
}

} // namespace dcs::station
