// The property sheet of the group: what pages 219, 221 and 222 are given and what the group takes
// back after OK.
#include "graphics/model/group.h"

#include "graphics/model/page_rules.h"
#include "graphics/model/picture_geometry.h"
#include "graphics/model/property_dialogs.h"
#include "graphics/model/property_rules.h"
#include "graphics/model/type_codes.h"

namespace dcs::graphics {

namespace {
// Moves a group's settings into its property sheet and back again once the dialog is accepted.
// CGroup::EditProperties drives it: PresetGroupSheet fills the sheet kept with the group, the
// dialog runs on it, and ApplyGroupSheet writes the result into the group. Blink and hide share
// one point link, so the hide page, applied after the blink page, decides the link when both are
// on. A packed point is bound by bindPacked, which keeps its bit number as text in pointName, so
// bit 5 becomes "5".
void bindPacked(CDraw& o, const PackedChoice& p)
{
    o.station = p.station;
    o.pointNumber = p.block;
    o.pointKind = p.type;
    o.pointName = std::to_string(p.bit);
}
} // namespace

void PresetGroupSheet(const CGroup& g, DynamicSheet& sheet)
{
    sheet.title = "成组属性";
    BasicPage& b = sheet.basic;
    b.ownerTypeCode = g.typeCode;
    b.left = g.groupRect.left;
    b.top = g.groupRect.top;
    b.width = RectWidth(g.groupRect);
    b.height = RectHeight(g.groupRect);
    b.blink = g.blink != 0;
    b.hide = g.hideOn != 0;
    b.linkKind = g.linkKind;
    sheet.hideMove.ownerTypeCode = type_code::CGroup;
    const std::string kindName = LinkKindName(g.linkKind);
    // With blink off the link page is left as it stands; since the sheet is kept between edits, it
    // may still hold earlier values.
    if (b.blink) {
        b.blinkPointName = g.pointName;
        b.blinkKindText = kindName;
        BlinkPage& p = sheet.blink;
        // The group and the page number the link differently: a packed point is kind 3 here but
        // choice 2 on the page, so the value is converted in both directions.
        p.choice = PageChoiceOfKind(g.linkKind);
        if (g.linkKind == 0) {
            p.analogPoint = BoundPoint(g);
            p.value = g.blinkThreshold;
            p.condition = g.blinkCondition;
        } else if (g.linkKind == 1) {
            p.digitalPoint = BoundPoint(g);
            p.state = g.blinkState;
        } else if (g.linkKind == 3) {
            p.packed = PackedFromBinding(g);
            p.packedState = g.blinkState;
        }
    }
    if (b.hide) {
        b.hidePointName = g.pointName;
        b.hideKindText = kindName;
        HideMovePage& p = sheet.hideMove;
        p.choice = PageChoiceOfKind(g.linkKind);
        if (g.linkKind == 0) {
            p.analogPoint = BoundPoint(g);
            p.value = g.hideThreshold;
            p.condition = g.hideCondition;
        } else if (g.linkKind == 1) {
            p.digitalPoint = BoundPoint(g);
            p.state = g.hideState;
        } else if (g.linkKind == 3) {
            p.packed = PackedFromBinding(g);
            p.packedState = g.hideState;
        }
    }
}

void ApplyGroupSheet(CGroup& g, const DynamicSheet& sheet)
{
    const BasicPage& b = sheet.basic;
    // The point names of page 219 as it sums up the link pages.
    const BasicPage shown = SummarisedBasic(sheet);
    // The page holds an origin and a size, so the far edges are rebuilt: left 10 and width 50 give
    // right 60. position takes the same rectangle so that the two agree.
    g.groupRect = {b.left, b.top, b.left + b.width, b.top + b.height};
    g.position = g.groupRect;
    g.blink = b.blink ? 1 : 0;
    g.hideOn = b.hide ? 1 : 0;
    if (b.blink) {
        const BlinkPage& p = sheet.blink;
        g.linkKind = KindOfPageChoice(p.choice);
        if (p.choice == 0) {
            Bind(g, p.analogPoint);
            g.blinkThreshold = p.value;
            g.blinkCondition = p.condition;
        } else if (p.choice == 1) {
            Bind(g, p.digitalPoint);
            g.blinkState = p.state;
        } else if (p.choice == 2) {
            bindPacked(g, p.packed);
            g.blinkState = p.packedState;
        }
    }
    // When hide is off this block is skipped, and the hide threshold, condition and state keep
    // their old values.
    if (b.hide) {
        const HideMovePage& p = sheet.hideMove;
        g.pointName = shown.hidePointName;
        g.linkKind = KindOfPageChoice(p.choice);
        // For a packed point, bindPacked below replaces both this number and the name set above
        // with the block and the bit.
        g.pointNumber = p.choice == 1 ? p.digitalPoint.number : p.analogPoint.number;
        if (p.choice == 0) {
            Bind(g, p.analogPoint);
            g.hideThreshold = p.value;
            g.hideCondition = p.condition;
        } else if (p.choice == 1) {
            Bind(g, p.digitalPoint);
            g.hideState = p.state;
        } else if (p.choice == 2) {
            bindPacked(g, p.packed);
            g.hideState = p.packedState;
        }
    }
}

bool CGroup::EditProperties(PropertyDialogs& dialogs)
{
    PresetGroupSheet(*this, sheet);
    // A cancelled dialog has changed only the sheet; the group's settings are written by
    // ApplyGroupSheet alone.
    if (!dialogs.RunDynamicSheet(sheet))
        return false;
    ApplyGroupSheet(*this, sheet);
    return true;
}

} // namespace dcs::graphics
