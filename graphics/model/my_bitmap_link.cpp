// The bitmap object's animation: what the animation link dialog and its settings dialogs are given
// and what the object takes back after OK. Each step that takes a point binds the object to it, so
// the last applicable step decides the binding; the packed-point kind takes nothing. The second
// point of a three-position link is kept in the high and low limits (its kind and number).
#include "graphics/model/my_bitmap.h"

#include "graphics/model/picture_geometry.h"
#include "graphics/model/property_dialogs.h"
#include "graphics/model/property_rules.h"
#include "graphics/model/type_codes.h"

namespace dcs::graphics {

namespace {

// The state bitmaps by link kind: analog open, closed, middle, fault; digital state 1, state 0;
// three-position "1 1", "0 0", "1 0", "0 1". Dialog 238 holds value 0 then 1, dialog 237 the
// states "0 0", "0 1", "1 0", "1 1".
enum Name : std::size_t { First = 0, Second = 1, Third = 2, Fourth = 3 };
enum ThreeState : std::size_t { S00 = 0, S01 = 1, S10 = 2, S11 = 3 };

} // namespace

void PresetBitmapDialog(CMyBitmap& o, AnimationLinkData& d, const PointDatabase& db)
{
    d.linkKind = o.linkKind;
    d.hideOn = o.hideFlag;
    d.stateSwitchOn = o.stateSwitchFlag;
    d.blinkOn = o.blink;
    d.moveOn = o.moveFlag;
    d.readOnlyNote.clear();
    d.analogHide.condition = o.analogHideCondition;
    d.analogHide.threshold = o.analogHideThreshold;
    d.digitalHide.condition = o.digitalHideCondition;
    d.analogBlink.condition = o.analogBlinkCondition;
    d.analogBlink.threshold = o.analogBlinkThreshold;
    d.digitalBlink.condition = o.digitalBlinkCondition;
    d.move.maximum = o.moveMaximum;
    d.move.minimum = o.moveMinimum;
    d.move.travel = o.moveDistance;
    d.move.direction = o.moveDirection;
    const auto& n = o.stateBitmaps;
    d.valve.bitmaps = n;
    d.digitalBitmap.bitmap1 = n[First];
    d.digitalBitmap.bitmap0 = n[Second];
    d.threeStateBitmap.bitmaps[S11] = n[First];
    d.threeStateBitmap.bitmaps[S00] = n[Second];
    d.threeStateBitmap.bitmaps[S10] = n[Third];
    d.threeStateBitmap.bitmaps[S01] = n[Fourth];
    for (BrowseState* b : {&d.analogHide.browse, &d.digitalHide.browse, &d.analogBlink.browse, &d.digitalBlink.browse,
                           &d.move.browse, &d.valve.browse, &d.digitalBitmap.browse, &d.threeStateBitmap.openBrowse})
        PresetBrowse(o, *b);
    for (std::string* tag : {&d.analogHide.tag, &d.digitalHide.tag, &d.analogBlink.tag, &d.digitalBlink.tag, &d.move.tag,
                             &d.valve.tag, &d.digitalBitmap.tag, &d.threeStateBitmap.openTag})
        *tag = o.pointName;
    // The closed point of a three-position link: kind and number from the limits, name and station
    // looked up.
    if (o.linkKind == link_kind::ThreePosition) {
        o.LookUpPointName(o.highLimit, o.lowLimit, db);
        BrowseState& closed = d.threeStateBitmap.closedBrowse;
        closed.kind = TruncCoordinate(o.highLimit);
        closed.number = TruncCoordinate(o.lowLimit);
        closed.station = o.secondStation;
        closed.tag = o.secondPointName;
        d.threeStateBitmap.closedTag = o.secondPointName;
    }
    d.ownerTypeCode = type_code::CMyBitmap;
}

void ApplyBitmapDialog(CMyBitmap& o, const AnimationLinkData& d, const PointDatabase& db)
{
    const int kind = d.linkKind;
    o.linkKind = kind;
    o.hideFlag = d.hideOn;
    o.stateSwitchFlag = d.stateSwitchOn;
    if (o.hideFlag == 1) {
        if (kind == link_kind::Analog) {
            o.analogHideCondition = d.analogHide.condition;
            o.analogHideThreshold = d.analogHide.threshold;
            BindBrowsed(o, d.analogHide.browse);
        } else if (kind == link_kind::Digital) {
            o.digitalHideCondition = d.digitalHide.condition;
            BindBrowsed(o, d.digitalHide.browse);
        }
    }
    o.blink = d.blinkOn;
    if (o.blink == 1) {
        if (kind == link_kind::Analog) {
            o.analogBlinkCondition = d.analogBlink.condition;
            o.analogBlinkThreshold = d.analogBlink.threshold;
            BindBrowsed(o, d.analogBlink.browse);
        } else if (kind == link_kind::Digital) {
            o.digitalBlinkCondition = d.digitalBlink.condition;
            BindBrowsed(o, d.digitalBlink.browse);
        }
    }
    if (kind == link_kind::Analog) {
        o.moveFlag = d.moveOn;
        if (o.moveFlag == 1) {
            o.moveMaximum = d.move.maximum;
            o.moveMinimum = d.move.minimum;
            o.moveDistance = d.move.travel;
            o.moveDirection = d.move.direction;
            BindBrowsed(o, d.move.browse);
        }
    }
    if (o.stateSwitchFlag != 1)
        return;
    auto& n = o.stateBitmaps;
    if (kind == link_kind::Analog) {
        n = d.valve.bitmaps;
        BindBrowsed(o, d.valve.browse);
    } else if (kind == link_kind::Digital) {
        n[First] = d.digitalBitmap.bitmap1;
        n[Second] = d.digitalBitmap.bitmap0;
        BindBrowsed(o, d.digitalBitmap.browse);
    } else if (kind == link_kind::ThreePosition) {
        const auto& b = d.threeStateBitmap.bitmaps;
        n = {b[S11], b[S00], b[S10], b[S01]};
        BindBrowsed(o, d.threeStateBitmap.openBrowse);
        o.highLimit = static_cast<float>(d.threeStateBitmap.closedBrowse.kind);
        o.lowLimit = static_cast<float>(d.threeStateBitmap.closedBrowse.number);
        o.LookUpPointName(o.highLimit, o.lowLimit, db);
    }
}

bool CMyBitmap::EditProperties(PropertyDialogs& dialogs)
{
    PresetBitmapDialog(*this, linkDialog, dialogs.Points());
    if (!dialogs.RunAnimationLinkDialog(linkDialog))
        return false;
    ApplyBitmapDialog(*this, linkDialog, dialogs.Points());
    return true;
}

} // namespace dcs::graphics
