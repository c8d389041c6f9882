// The animation link dialog of the polyline: what dialog 140 is given and what the polyline takes
// back after OK. Every part shows the polyline's bound point; each part taken binds its own point,
// so the last enabled part decides the binding.
#include "graphics/model/fold_line.h"

#include "graphics/model/property_dialogs.h"
#include "graphics/model/property_rules.h"
#include "graphics/model/type_codes.h"

namespace dcs::graphics {

void PresetFoldLineDialog(const CFoldLine& l, AnimationLinkData& d)
{
    const PointChoice point = BoundPoint(l);
    d.linkKind = l.linkKind;
    d.ownerTypeCode = type_code::CFoldLine;
    d.analogColourOn = l.colourLinkOn != 0 && l.linkKind != 1;
    d.values = l.rangeValues;
    d.colours = l.rangeColours;
    d.colourIndices = l.colourIndices;
    d.analogColourPoint = point;
    d.digitalColourOn = l.stateColourOn != 0 && l.linkKind != 0;
    d.colour0 = l.stateColour0;
    d.colour1 = l.stateColour1;
    d.stateColourIndices = l.stateColourIndices;
    d.digitalColourPoint = point;
    d.hideOn = l.hideOn != 0;
    d.hideCondition = l.hideCondition;
    d.hideValue = l.hideThreshold;
    d.hideState = l.hideState;
    d.hidePoint = point;
    d.blinkOn = l.blink != 0;
    d.blinkCondition = l.blinkCondition;
    d.blinkValue = l.blinkThreshold;
    d.blinkState = l.blinkState;
    d.blinkPoint = point;
    d.moveOn = l.moveOn != 0 && l.linkKind != 1;
    d.moveHigh = l.moveHigh;
    d.moveLow = l.moveLow;
    d.moveDistance = l.moveDistance;
    d.moveDirection = l.moveDirection;
    d.movePoint = point;
}

void ApplyFoldLineDialog(CFoldLine& l, const AnimationLinkData& d)
{
    const bool analog = d.linkKind == 0, digital = d.linkKind == 1;
    l.linkKind = d.linkKind;
    if (analog) {
        l.colourLinkOn = d.analogColourOn ? 1 : 0;
        if (d.analogColourOn) {
            l.rangeColours = d.colours;
            l.colourIndices = d.colourIndices;
            l.rangeValues = d.values;
            Bind(l, d.analogColourPoint);
        }
    } else if (digital) {
        l.stateColourOn = d.digitalColourOn ? 1 : 0;
        if (d.digitalColourOn) {
            l.stateColour0 = d.colour0;
            l.stateColour1 = d.colour1;
            l.stateColourIndices = d.stateColourIndices;
            Bind(l, d.digitalColourPoint);
        }
    }
    l.hideOn = d.hideOn ? 1 : 0;
    if (d.hideOn) {
        if (analog) {
            l.hideCondition = d.hideCondition;
            l.hideThreshold = d.hideValue;
        } else if (digital) {
            l.hideState = d.hideState;
        }
        Bind(l, d.hidePoint);
    }
    l.blink = d.blinkOn ? 1 : 0;
    if (d.blinkOn) {
        if (analog) {
            l.blinkCondition = d.blinkCondition;
            l.blinkThreshold = d.blinkValue;
        } else if (digital) {
            l.blinkState = d.blinkState;
        }
        Bind(l, d.blinkPoint);
    }
    if (analog) {
        l.moveOn = d.moveOn ? 1 : 0;
        if (d.moveOn) {
            l.moveHigh = d.moveHigh;
            l.moveLow = d.moveLow;
            l.moveDistance = d.moveDistance;
            l.moveDirection = d.moveDirection;
            Bind(l, d.movePoint);
        }
    }
}

bool CFoldLine::EditProperties(PropertyDialogs& dialogs)
{
    PresetFoldLineDialog(*this, linkDialog);
    if (!dialogs.RunAnimationLinkDialog(linkDialog))
        return false;
    ApplyFoldLineDialog(*this, linkDialog);
    return true;
}

} // namespace dcs::graphics
