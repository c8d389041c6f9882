// The property sheet of the straight line: what pages 219 to 222 are given and what the line
// takes back after OK.
#include "graphics/model/line.h"

#include "graphics/model/page_rules.h"
#include "graphics/model/picture_geometry.h"
#include "graphics/model/property_dialogs.h"
#include "graphics/model/property_rules.h"

namespace dcs::graphics {

// Moves a straight line's settings into its property sheet and back after OK.
// CLine::EditProperties presets the sheet, runs the dialog and applies the result. Colour, blink
// and hide share a single point link in the line, so they are applied in that order and a later
// one that is on replaces the link of an earlier one. The basic page's rectangle fields carry the
// two end points instead: a line from (10,40) to (50,10) shows left 10, top 40, width 50 and
// height 10.
void PresetLineSheet(const CLine& l, DynamicSheet& sheet)
{
    sheet.title = "直线属性";
    BasicPage& b = sheet.basic;
    b.ownerTypeCode = l.typeCode;
    b.left = l.start.x;
    b.top = l.start.y;
    b.width = l.end.x;
    b.height = l.end.y;
    b.lineWidthIndex = static_cast<int>(l.lineWidth - 1LL);
    b.changeColour = l.colourLinkOn || l.stateColourOn;
    b.blink = l.blink != 0;
    b.hide = l.hideOn != 0;
    b.linkKind = l.linkKind;
    const std::string kindName = LinkKindName(l.linkKind);
    if (b.changeColour) {
        b.colourPointName = l.pointName;
        b.colourKindText = kindName;
        ColourPage& c = sheet.colour;
        // The features share one link kind, which the last one applied sets: a digital kind with
        // no digital colour was left by a digital blink or hide over an analog colour.
        c.linkKind = l.linkKind == link_kind::Digital && !l.stateColourOn ? link_kind::Analog : l.linkKind;
        if (c.linkKind == 0) {
            c.analogPoint = BoundPoint(l);
            c.values = l.rangeValues;
            c.colours = l.rangeColours;
        } else if (c.linkKind == 1) {
            c.digitalPoint = BoundPoint(l);
            c.digitalColour0 = l.stateColour0;
            c.digitalColour1 = l.stateColour1;
        } else if (c.linkKind == 2) {
            c.firstPoint = BoundPoint(l);
            c.secondPoint = {l.caption2, l.secondStation, TruncCoordinate(l.highLimit), TruncCoordinate(l.lowLimit)};
            for (std::size_t i = 0; i < 4; ++i)
                c.switchColours[i] = l.rangeColours[i];
        }
    }
    if (b.blink) {
        b.blinkPointName = l.pointName;
        b.blinkKindText = kindName;
        BlinkPage& p = sheet.blink;
        p.choice = PageChoiceOfKind(l.linkKind);
        if (l.linkKind == 0) {
            p.analogPoint = BoundPoint(l);
            p.value = l.blinkThreshold;
            p.condition = l.blinkCondition;
        } else if (l.linkKind == 1) {
            p.digitalPoint = BoundPoint(l);
            p.state = l.blinkState;
        } else if (l.linkKind == 3) {
            p.packed = PackedFromBinding(l);
            p.packedState = l.blinkState;
        }
    }
    if (b.hide) {
        b.hidePointName = l.pointName;
        b.hideKindText = kindName;
        HideMovePage& p = sheet.hideMove;
        p.choice = PageChoiceOfKind(l.linkKind);
        if (l.linkKind == 0) {
            p.analogPoint = BoundPoint(l);
            p.value = l.hideThreshold;
            p.condition = l.hideCondition;
        } else if (l.linkKind == 1) {
            p.digitalPoint = BoundPoint(l);
            p.state = l.hideCondition;
        } else if (l.linkKind == 3) {
            p.packed = PackedFromBinding(l);
            p.packedState = l.packedCondition;
        }
    }
}

// Takes the accepted sheet over, geometry first and then the links. A feature that is switched off
// has its link page ignored.
void ApplyLineSheet(CLine& l, const DynamicSheet& sheet)
{
    const BasicPage& b = sheet.basic;
    // The point names of page 219 as it sums up the link pages.
    const BasicPage shown = SummarisedBasic(sheet);
    // The list index counts from 0, so index 0 means width 1. The sum is made in 64 bits so that
    // it cannot overflow int before the conversion.
    l.lineWidth = static_cast<int>(b.lineWidthIndex + 1LL);
    l.start = {b.left, b.top};
    l.end = {b.width, b.height};
    // The typed points may come in either order; they are sorted and given a direction before the
    // rectangle is built from them.
    l.UpdateOrientation();
    l.UpdateBoundingRect();
    l.blink = b.blink ? 1 : 0;
    l.hideOn = b.hide ? 1 : 0;
    l.colourLinkOn = b.changeColour ? 1 : 0;

    if (b.changeColour) {
        const ColourPage& c = sheet.colour;
        l.linkKind = c.linkKind;
        if (c.linkKind == 0) {
            l.rangeValues = c.values;
            l.rangeColours = c.colours;
            // An empty name means no point was chosen: the new ranges and colours are kept, but
            // the line's existing binding stays.
            if (!c.analogPoint.name.empty()) {
                l.pointName = shown.colourPointName;
                Bind(l, c.analogPoint);
                l.colourLinkOn = 1;
            }
        } else if (c.linkKind == 1) {
            // Without a point name neither the digital colours nor the binding are taken over.
            if (!c.digitalPoint.name.empty()) {
                l.stateColourOn = 1;
                Bind(l, c.digitalPoint);
                l.stateColour0 = c.digitalColour0;
                l.stateColour1 = c.digitalColour1;
            }
        } else if (c.linkKind == 2) {
            if (!c.firstPoint.name.empty()) {
                Bind(l, c.firstPoint);
                // The second point of a switch has no fields of its own kind: its name goes to
                // caption2, its kind to highLimit and its number to lowLimit. PresetLineSheet
                // reads them back in the same arrangement, cutting the floats to integers.
                l.caption2 = c.secondPoint.name;
                l.secondStation = c.secondPoint.station;
                l.highLimit = static_cast<float>(c.secondPoint.kind);
                l.lowLimit = static_cast<float>(c.secondPoint.number);
            }
            // A switch has four colours and uses the first four range colours for them; the fifth
            // keeps its value.
            for (std::size_t i = 0; i < 4; ++i)
                l.rangeColours[i] = c.switchColours[i];
        }
    } else {
        // colourLinkOn is already 0 at this point. This flag must go as well, because
        // PresetLineSheet ticks the colour box when either one is set.
        l.stateColourOn = 0;
    }

    if (b.blink) {
        const BlinkPage& p = sheet.blink;
        // This replaces the kind the colour page may have set just above; PresetLineSheet allows
        // for that when it works out the colour kind.
        l.linkKind = KindOfPageChoice(p.choice);
        if (p.choice == 0) {
            Bind(l, p.analogPoint);
            l.blinkThreshold = p.value;
            l.blinkCondition = p.condition;
        } else if (p.choice == 1) {
            Bind(l, p.digitalPoint);
            l.blinkState = p.state;
        }
    }

    if (b.hide) {
        const HideMovePage& p = sheet.hideMove;
        l.pointName = shown.hidePointName;
        l.linkKind = KindOfPageChoice(p.choice);
        if (p.choice == 0) {
            Bind(l, p.analogPoint);
            l.hideThreshold = p.value;
            l.hideCondition = p.condition;
        } else if (p.choice == 1) {
            Bind(l, p.digitalPoint);
            // The line has no separate hide state, so hideCondition holds the digital state here
            // and the comparison for an analog point; linkKind tells which is meant.
            l.hideCondition = p.state;
        }
    }
}

bool CLine::EditProperties(PropertyDialogs& dialogs)
{
    PresetLineSheet(*this, sheet);
    // Cancelling returns before anything is applied, so the line's geometry and links stay as they
    // were.
    if (!dialogs.RunDynamicSheet(sheet))
        return false;
    ApplyLineSheet(*this, sheet);
    return true;
}

} // namespace dcs::graphics
