// The animation link dialog of the polyline: what dialog 140 and its settings dialogs are given and
// what the polyline takes back after OK. Every part shows the polyline's bound point; each part
// taken binds its own point, so the last enabled part decides the binding.
#include "graphics/model/fold_line.h"

#include "graphics/model/property_dialogs.h"
#include "graphics/model/property_rules.h"
#include "graphics/model/type_codes.h"

namespace dcs::graphics {

void PresetFoldLineDialog(const CFoldLine& l, AnimationLinkData& d)
{
    const bool analog = l.linkKind == link_kind::Analog, digital = l.linkKind == link_kind::Digital;
    d.linkKind = l.linkKind;
    d.ownerTypeCode = type_code::CFoldLine;
    d.readOnlyNote.clear();
    d.analogBorderOn = l.colourLinkOn != 0 && !digital ? 1 : 0;
    d.analogFillOn = 0;
    d.analogForeBands.values = l.rangeValues;
    d.analogForeBands.colours = l.rangeColours;
    d.analogForeBands.indices = l.colourIndices;
    d.digitalBorderOn = l.stateColourOn != 0 && !analog ? 1 : 0;
    d.digitalFillOn = 0;
    d.digitalFore.colour0 = l.stateColour0;
    d.digitalFore.colour1 = l.stateColour1;
    d.digitalFore.index0 = l.stateColourIndices[0];
    d.digitalFore.index1 = l.stateColourIndices[1];
    d.hideOn = l.hideOn != 0 ? 1 : 0;
    d.analogHide.condition = l.hideCondition;
    d.analogHide.threshold = l.hideThreshold;
    d.digitalHide.condition = l.hideState;
    d.blinkOn = l.blink != 0 ? 1 : 0;
    d.analogBlink.condition = l.blinkCondition;
    d.analogBlink.threshold = l.blinkThreshold;
    d.digitalBlink.condition = l.blinkState;
    d.moveOn = l.moveOn != 0 && !digital ? 1 : 0;
    d.move.maximum = l.moveHigh;
    d.move.minimum = l.moveLow;
    d.move.travel = l.moveDistance;
    d.move.direction = l.moveDirection;
    d.stateSwitchOn = 0;
    // Every part shows the polyline's point.
    for (BrowseState* b : {&d.analogForeBands.browse, &d.digitalFore.browse, &d.analogHide.browse,
                           &d.digitalHide.browse, &d.analogBlink.browse, &d.digitalBlink.browse, &d.move.browse})
        PresetBrowse(l, *b);
    for (std::string* tag : {&d.analogForeBands.pointTag, &d.digitalFore.tag, &d.analogHide.tag, &d.digitalHide.tag,
                             &d.analogBlink.tag, &d.digitalBlink.tag, &d.move.tag})
        *tag = l.pointName;
}

void ApplyFoldLineDialog(CFoldLine& l, const AnimationLinkData& d)
{
    const bool analog = d.linkKind == link_kind::Analog, digital = d.linkKind == link_kind::Digital;
    l.linkKind = d.linkKind;
    if (analog) {
        l.colourLinkOn = d.analogBorderOn;
        if (d.analogBorderOn == 1) {
            l.rangeColours = d.analogForeBands.colours;
            l.colourIndices = d.analogForeBands.indices;
            l.rangeValues = d.analogForeBands.values;
            BindBrowsed(l, d.analogForeBands.browse);
        }
    } else if (digital) {
        l.stateColourOn = d.digitalBorderOn;
        if (d.digitalBorderOn == 1) {
            l.stateColour0 = d.digitalFore.colour0;
            l.stateColour1 = d.digitalFore.colour1;
            l.stateColourIndices = {d.digitalFore.index0, d.digitalFore.index1};
            BindBrowsed(l, d.digitalFore.browse);
        }
    }
    l.hideOn = d.hideOn;
    if (d.hideOn == 1) {
        if (analog) {
            l.hideCondition = d.analogHide.condition;
            l.hideThreshold = d.analogHide.threshold;
            BindBrowsed(l, d.analogHide.browse);
        } else if (digital) {
            l.hideState = d.digitalHide.condition;
            BindBrowsed(l, d.digitalHide.browse);
        }
    }
    l.blink = d.blinkOn;
    if (d.blinkOn == 1) {
        if (analog) {
            l.blinkCondition = d.analogBlink.condition;
            l.blinkThreshold = d.analogBlink.threshold;
            BindBrowsed(l, d.analogBlink.browse);
        } else if (digital) {
            l.blinkState = d.digitalBlink.condition;
            BindBrowsed(l, d.digitalBlink.browse);
        }
    }
    if (analog) {
        l.moveOn = d.moveOn;
        if (d.moveOn == 1) {
            l.moveHigh = d.move.maximum;
            l.moveLow = d.move.minimum;
            l.moveDistance = d.move.travel;
            l.moveDirection = d.move.direction;
            BindBrowsed(l, d.move.browse);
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
