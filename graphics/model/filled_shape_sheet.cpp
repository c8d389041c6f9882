// The property sheet of the filled shapes: what pages 219 to 222 are given and what the shape
// takes back after OK, with the ellipse's rules and those of the other three classes.
#include "graphics/model/filled_shape.h"

#include "graphics/model/page_rules.h"
#include "graphics/model/picture_geometry.h"
#include "graphics/model/property_dialogs.h"
#include "graphics/model/property_rules.h"

namespace dcs::graphics {

namespace {

// Moves a filled shape's settings into its property sheet and, after OK, back again.
// PresetFilledSheet fills the basic page and the link pages of the features that are on;
// ApplyFilledSheet takes the pages back in the order colour, blink, hide, move. These features
// share one linkKind, so the order decides which kind remains. A second point has no fields of its
// own for kind and number: they travel as floats in highLimit and lowLimit, and LookUpPointName
// finds the name from them.
PointChoice secondPoint(const CDraw& s)
{
    return {s.secondPointName, s.secondStation, TruncCoordinate(s.highLimit), TruncCoordinate(s.lowLimit)};
}

PackedChoice packedOf(const FilledShape& s) { return {s.packedStation, s.packedBlock, s.packedType, s.packedBit}; }

// The kind the colour link was made with. Colour, blink, hide and move share one link kind, which
// the last feature applied sets; the colour flags tell which colour link the shape holds, so that
// the colour page opens on it (an analog colour with a digital hide stays analog).
int ColourKindOf(const FilledShape& s)
{
    const bool stateKind = s.linkKind == link_kind::Digital || s.linkKind == link_kind::Packed;
    // Example: a digital colour followed by an analog hide leaves linkKind 0, fillRangeOn 0 and
    // stateColourOn 1, so the colour page opens as digital.
    if (s.linkKind == link_kind::Analog && !s.fillRangeOn && s.stateColourOn)
        return link_kind::Digital;
    // The reverse case: analog colour ranges under a digital or packed feature.
    if (stateKind && !s.stateColourOn && s.fillRangeOn)
        return link_kind::Analog;
    // With both flags set, or neither, linkKind decides; the three-position switch always ends up
    // here.
    return s.linkKind;
}

void takePackedFields(FilledShape& s, const PackedChoice& p)
{
    s.packedStation = p.station;
    s.packedBlock = p.block;
    s.packedType = p.type;
    s.packedBit = p.bit;
}


} // namespace

// The shape is not const because the point look-ups below refresh its secondPointName and
// secondStation. Pages of features that are off are not filled and keep what the sheet held
// before.
void PresetFilledSheet(FilledShape& s, DynamicSheet& sheet, const PointDatabase& db)
{
    const bool ellipse = s.UsesEllipseSheetRules();
    sheet.title = s.SheetTitle();
    BasicPage& b = sheet.basic;
    b.fillColour = s.fillColour;
    b.borderColour = s.borderColour;
    b.patternEntry = s.hatchStyle;
    // The page counts line widths from 0, so width 1 is index 0; ApplyFilledSheet adds the 1 back.
    // The LL literal does the subtraction in a wider type than int.
    b.lineWidthIndex = static_cast<int>(s.lineWidth - 1LL);
    b.left = s.shapeRect.left;
    b.top = s.shapeRect.top;
    b.width = RectWidth(s.shapeRect);
    b.height = RectHeight(s.shapeRect);
    if (!ellipse)
        b.ownerTypeCode = s.typeCode;
    // The three-position switch sets no colour flag of its own, so it is recognised by its link
    // kind.
    b.changeColour = s.fillRangeOn || s.stateColourOn || s.stateLineColourOn || s.linkKind == 2;
    b.blink = s.blink != 0;
    b.hide = s.hideOn != 0;
    b.move = s.moveOn != 0;
    b.linkKind = s.linkKind;
    for (std::size_t i = 0; i < 5; ++i) {
        b.summaryColours[i] = s.fillRanges[i].colour;
        b.summaryValues[i] = s.fillRanges[i].value;
    }
    b.summaryCount = 5;
    const std::string kindName = LinkKindName(s.linkKind);

    if (b.changeColour) {
        b.colourPointName = s.pointName;
        b.colourKindText = kindName;
        ColourPage& c = sheet.colour;
        c.linkKind = ColourKindOf(s);
        switch (c.linkKind) {
        case 0:
            c.analogPoint = BoundPoint(s);
            for (std::size_t i = 0; i < 5; ++i) {
                c.values[i] = s.fillRanges[i].value;
                c.colours[i] = s.fillRanges[i].colour;
            }
            break;
        case 1:
            c.digitalPoint = BoundPoint(s);
            c.digitalColour0 = s.stateColour0;
            c.digitalColour1 = s.stateColour1;
            break;
        case 2:
            c.firstPoint = BoundPoint(s);
            // Must come before secondPoint, which reads the name and station this call refreshes.
            // They keep their old values when the kind is not 4, 5 or 7 or the number is not
            // found.
            s.LookUpPointName(s.highLimit, s.lowLimit, db);
            c.secondPoint = secondPoint(s);
            // The switch has no colour fields of its own: its four colours sit in the first four
            // border ranges, and the fifth is not used here.
            for (std::size_t i = 0; i < 4; ++i)
                c.switchColours[i] = s.borderRanges[i].colour;
            break;
        case 3:
            c.packed = packedOf(s);
            c.packedColour0 = s.stateColour0;
            c.packedColour1 = s.stateColour1;
            break;
        default: break;
        }
    }
    if (b.blink) {
        b.blinkPointName = s.pointName;
        b.blinkKindText = kindName;
        BlinkPage& p = sheet.blink;
        // The page numbers its choices differently from linkKind: a packed point is choice 2 on
        // the page but link kind 3 in the shape, hence the conversion both ways.
        p.choice = PageChoiceOfKind(s.linkKind);
        if (s.linkKind == 0) {
            p.analogPoint = BoundPoint(s);
            p.value = s.blinkThreshold;
            p.condition = s.blinkCondition;
        } else if (s.linkKind == 1) {
            s.LookUpPointName(s.highLimit, s.lowLimit, db);
            p.digitalPoint = secondPoint(s);
            p.state = s.blinkState;
        } else if (s.linkKind == 3) {
            p.packed = packedOf(s);
            p.packedState = s.blinkState;
        }
    }
    if (b.hide) {
        b.hidePointName = s.pointName;
        b.hideKindText = kindName;
        HideMovePage& p = sheet.hideMove;
        p.choice = PageChoiceOfKind(s.linkKind);
        if (s.linkKind == 0) {
            p.analogPoint = BoundPoint(s);
            p.value = s.hideThreshold;
            p.condition = s.hideCondition;
        } else if (s.linkKind == 1) {
            // A digital hide keeps its point in the second-point fields, the same ones the switch
            // and the digital blink use, so the name is looked up again from the limits.
            s.LookUpPointName(s.highLimit, s.lowLimit, db);
            p.digitalPoint = secondPoint(s);
            p.state = s.DigitalHideState();
        } else if (s.linkKind == 3) {
            p.packed = packedOf(s);
            p.packedState = s.hideState;
        }
    }
    if (b.move) {
        HideMovePage& p = sheet.hideMove;
        p.movePoint = BoundPoint(s);
        // Move and hide share one page and one choice field. An analog move is choice 3, which
        // keeps it apart from choice 0, the analog hide; this block runs after the hide block, so
        // its choice stands when both are on.
        p.choice = s.linkKind == 0 ? 3 : s.linkKind;
        p.low = s.moveLow;
        p.high = s.moveHigh;
        p.distance = s.moveDistance;
        p.direction = s.moveDirection;
    }
}

// Called after OK only. For most links a point without a name leaves the current binding alone,
// except in the ellipse; packed points carry no name and are taken without that test.
void ApplyFilledSheet(FilledShape& s, const DynamicSheet& sheet, const PointDatabase& db)
{
    const bool ellipse = s.UsesEllipseSheetRules();
    // A page's point is taken when its name is set; the ellipse takes it in any case.
    auto named = [ellipse](const std::string& name) { return ellipse || !name.empty(); };
    const BasicPage& b = sheet.basic;
    // The point names of page 219 as it sums up the link pages.
    const BasicPage shown = SummarisedBasic(sheet);
    s.borderColour = b.borderColour;
    s.fillColour = b.fillColour;
    if (ellipse) {
        // Entry 0 leaves the ellipse's earlier hatch and fill mode in place.
        if (b.patternEntry != 0) {
            s.fillMode = 1;
            s.hatchStyle = b.patternEntry;
        }
    } else {
        s.hatchStyle = b.patternEntry;
        // Entry 6 is stored as the hatch but does not switch fillMode to 1; an entry of 3 stores
        // hatch 3 and sets the mode.
        if (b.patternEntry != 6)
            s.fillMode = 1;
    }
    s.lineWidth = static_cast<int>(b.lineWidthIndex + 1LL);
    // The page holds a size, not the far corner: left 10 with width 40 gives right 50.
    s.shapeRect = {b.left, b.top, b.left + b.width, b.top + b.height};
    // The move origin follows the edited rectangle, as it does in the constructor.
    s.moveOrigin = s.shapeRect;
    s.blink = b.blink ? 1 : 0;
    s.hideOn = b.hide ? 1 : 0;
    s.moveOn = b.move ? 1 : 0;

    if (b.changeColour) {
        const ColourPage& c = sheet.colour;
        if (named(c.analogPoint.name))
            s.pointName = shown.colourPointName;
        s.linkKind = c.linkKind;
        switch (c.linkKind) {
        case 0:
            if (named(c.analogPoint.name)) {
                Bind(s, c.analogPoint);
                s.fillRangeOn = 1;
            }
            // The ranges are taken even when no point was named; only the binding and the flag
            // depend on the name.
            for (std::size_t i = 0; i < 5; ++i) {
                s.fillRanges[i].value = c.values[i];
                s.fillRanges[i].colour = c.colours[i];
            }
            break;
        case 1:
            if (named(c.digitalPoint.name)) {
                Bind(s, c.digitalPoint);
                s.stateColourOn = 1;
                s.stateColour0 = c.digitalColour0;
                s.stateColour1 = c.digitalColour1;
            }
            break;
        case 2:
            if (named(c.firstPoint.name)) {
                Bind(s, c.firstPoint);
                // The page's station is set first and the look-up runs last, so a point found in
                // the database supplies the station and the page's value remains only when none is
                // found. A DO point number 12 is kept as highLimit 5 and lowLimit 12.
                s.secondStation = c.secondPoint.station;
                s.highLimit = static_cast<float>(c.secondPoint.kind);
                s.lowLimit = static_cast<float>(c.secondPoint.number);
                s.LookUpPointName(s.highLimit, s.lowLimit, db);
            }
            for (std::size_t i = 0; i < 4; ++i)
                s.borderRanges[i].colour = c.switchColours[i];
            break;
        case 3:
            takePackedFields(s, c.packed);
            s.stateColourOn = 1;
            s.stateColour0 = c.packedColour0;
            s.stateColour1 = c.packedColour1;
            break;
        default: break;
        }
    } else {
        // Only the flags are cleared; the ranges and state colours stay in the shape.
        s.stateLineColourOn = 0;
        s.fillRangeOn = 0;
        s.stateColourOn = 0;
    }

    if (b.blink) {
        const BlinkPage& p = sheet.blink;
        // Replaces the kind set by the colour block; ColourKindOf later recovers the colour link's
        // kind from the flags.
        s.linkKind = KindOfPageChoice(p.choice);
        if (p.choice == 0 && named(p.analogPoint.name)) {
            Bind(s, p.analogPoint);
            s.blinkThreshold = p.value;
            s.blinkCondition = p.condition;
        } else if (p.choice == 1 && named(p.digitalPoint.name)) {
            s.pointName = p.digitalPoint.name;
            s.secondStation = p.digitalPoint.station;
            s.blinkState = p.state;
            s.highLimit = static_cast<float>(p.digitalPoint.kind);
            s.lowLimit = static_cast<float>(p.digitalPoint.number);
        } else if (p.choice == 2) {
            takePackedFields(s, p.packed);
            s.blinkState = p.packedState;
        }
    }

    if (b.hide) {
        const HideMovePage& p = sheet.hideMove;
        if (ellipse) {
            s.pointName = shown.hidePointName;
            // Done before the choice is examined, because the digital branch below writes only the
            // second-point fields and would leave the ellipse's pointNumber unchanged.
            s.pointNumber = p.choice == 1 ? p.digitalPoint.number : p.analogPoint.number;
        }
        s.linkKind = KindOfPageChoice(p.choice);
        if (p.choice == 0 && named(p.analogPoint.name)) {
            Bind(s, p.analogPoint);
            s.hideThreshold = p.value;
            s.hideCondition = p.condition;
        } else if (p.choice == 1 && named(p.digitalPoint.name)) {
            // Outside the ellipse the main binding is left alone here, so an analog colour can
            // keep its point beside a digital hide.
            s.secondPointName = p.digitalPoint.name;
            s.secondStation = p.digitalPoint.station;
            // Floats hold whole numbers exactly up to 16,777,216, so kinds and numbers within that
            // range come back unchanged through TruncCoordinate.
            s.highLimit = static_cast<float>(p.digitalPoint.kind);
            s.lowLimit = static_cast<float>(p.digitalPoint.number);
            s.DigitalHideState() = p.state;
        } else if (p.choice == 2) {
            takePackedFields(s, p.packed);
            s.hideState = p.packedState;
        }
    }

    if (b.move) {
        const HideMovePage& p = sheet.hideMove;
        // Here linkKind is set inside the name test, so an unnamed move point leaves kind, binding
        // and move values untouched. Being the last block, a named one decides the final linkKind;
        // choice 3 becomes analog, 0.
        if (named(p.movePoint.name)) {
            s.linkKind = p.choice == 3 ? 0 : p.choice;
            Bind(s, p.movePoint);
            s.moveLow = p.low;
            s.moveHigh = p.high;
            s.moveDirection = p.direction;
            s.moveDistance = p.distance;
        }
    }
}

// The sheet is a member, so it outlives the dialog, but each run presets it from the shape first.
// Without OK nothing is applied and the result is false; only the second point's name and station
// may have been refreshed by the preset.
bool FilledShape::EditProperties(PropertyDialogs& dialogs)
{
    PresetFilledSheet(*this, sheet, dialogs.Points());
    if (!dialogs.RunDynamicSheet(sheet))
        return false;
    ApplyFilledSheet(*this, sheet, dialogs.Points());
    return true;
}

} // namespace dcs::graphics
