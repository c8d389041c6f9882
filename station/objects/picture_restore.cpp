// Giving an area of a station window back to its picture.
#include "station/objects/picture_restore.h"

#include "graphics/model/group.h"
#include "graphics/model/line.h"
#include "graphics/model/picture_geometry.h"
#include "graphics/model/rect_shape.h"
#include "graphics/model/type_codes.h"
#include "station/objects/clock.h"
#include "station/objects/data.h"
#include "station/objects/painted_area.h"
#include "station/objects/station_object.h"
#include "station/objects/switch.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>

namespace dcs::station {

namespace code = graphics::type_code;

namespace {

// What an object's class is of the classes the walk tells apart. A class is what it is for the
// object's life, so the walk, which meets the same objects for every area it gives back, asks
// the casts once for each class and casts statically after.
struct Kinds {
    bool data = false, onOff = false, clock = false, shape = false, line = false, group = false;
};

const Kinds& kindsOf(const graphics::CDraw& o)
{
    // By the address of the class's type information: a class met with two such addresses (from
    // two libraries) is only asked twice.
    thread_local std::unordered_map<const std::type_info*, Kinds> known;
    const std::type_info* type = &typeid(o);
    if (const auto found = known.find(type); found != known.end())
        return found->second;
    Kinds k;
    k.data = dynamic_cast<const CData*>(&o) != nullptr;
    k.onOff = dynamic_cast<const CSwitch*>(&o) != nullptr;
    k.clock = dynamic_cast<const CClock*>(&o) != nullptr;
    k.shape = dynamic_cast<const graphics::RectShape*>(&o) != nullptr;
    k.line = dynamic_cast<const graphics::CLine*>(&o) != nullptr;
    k.group = dynamic_cast<const graphics::CGroup*>(&o) != nullptr;
    return known.emplace(type, k).first->second;
}

// What a text display drew last; null for the other objects.
const PaintedText* shownText(const graphics::CDraw& o)
{
    switch (o.typeCode) {
    case code::CData:
        return kindsOf(o).data ? &static_cast<const CData&>(o).painted : nullptr;
    case code::CSwitch:
        return kindsOf(o).onOff ? &static_cast<const CSwitch&>(o).painted : nullptr;
    case code::CClock:
        return kindsOf(o).clock ? &static_cast<const CClock&>(o).painted : nullptr;
    default:
        return nullptr;
    }
}

bool drawnByRepaint(const graphics::CDraw& o) { return o.typeCode >= 1 && o.typeCode <= 29 && o.typeCode != code::CAlarm; }

// How far an object's drawing may reach beyond its rectangle (the editor repaints an object's
// rectangle grown by 10, a bar's by 20).
constexpr int kDrawingReach = 20;

// Whether the two rectangles (normalised here) share a unit.
bool overlap(const CRect& a, const CRect& b)
{
    const CRect x = graphics::NormalizeRect(a), y = graphics::NormalizeRect(b);
    return x.left < y.right && y.left < x.right && x.top < y.bottom && y.top < x.bottom;
}

// The rectangle an object's drawing starts from: its position rectangle with, where it has them,
// its own rectangle (a shape's), its end points (a line's) or its group rectangle and members'.
// A rectangle without width or height still places the object.
CRect drawnRect(const graphics::CDraw& o)
{
    CRect r = graphics::NormalizeRect(o.position);
    const auto add = [&r](const CRect& more) {
        const CRect m = graphics::NormalizeRect(more);
        r = {std::min(r.left, m.left), std::min(r.top, m.top), std::max(r.right, m.right), std::max(r.bottom, m.bottom)};
    };
    const Kinds& k = kindsOf(o);
    if (k.shape) {
        add(static_cast<const graphics::RectShape&>(o).shapeRect);
    } else if (k.line) {
        const auto& line = static_cast<const graphics::CLine&>(o);
        add({line.start.x, line.start.y, line.end.x, line.end.y});
    } else if (k.group) {
        const auto& group = static_cast<const graphics::CGroup&>(o);
        add(group.groupRect);
        for (const auto& member : group.members)
            add(drawnRect(*member));
    }
    return r;
}

// Whether an object drawn by the full repaint may show in `area`: the rectangle its drawing starts
// from, grown by the reach of a drawing, meets it.
bool mayShowIn(const graphics::CDraw& o, const CRect& area)
{
    return overlap(graphics::InflateRect(drawnRect(o), kDrawingReach, kDrawingReach), area);
}

} // namespace

void RestorePicture(DrawContext& dc, const CRect& area, Color background, const graphics::CDraw& self,
                    RestoreScope scope)
{
    // Exactly the pixels of the area, which the drawing below is clipped to: a pen of one unit is
    // two pixels wide where the picture is shown at 1.5 across or more, and an outline drawn with
    // it reaches a pixel beyond the area on its top and left, where nothing is drawn again.
    dc.FillRect(area, background);
    // While an erase draws its picture again, a display that this drawing draws (a member of a
    // group) fills its own erase with the background, so that no erase starts another.
    thread_local bool restoring = false;
    const auto* station = dynamic_cast<const StationObject*>(&self);
    if (!station || !station->picture || restoring)
        return;
    struct Restoring {
        Restoring() { restoring = true; }
        ~Restoring() { restoring = false; }
        Restoring(const Restoring&) = delete;
        Restoring& operator=(const Restoring&) = delete;
    } const guard;
    dc.Save();
    dc.IntersectClipRect(area);
    for (const auto& object : *station->picture) {
        if (object.get() == &self) {
            if (scope == RestoreScope::DrawnBefore)
                break;
            continue;
        }
        if (const PaintedText* shown = shownText(*object)) {
            if (overlap(shown->Area(), area))
                shown->Replay(dc);
        } else if (drawnByRepaint(*object) && mayShowIn(*object, area)) {
            object->Draw(dc);
        }
    }
    dc.Restore();
}

} // namespace dcs::station
