// Giving an area of a station window back to its picture.
#include "station/objects/picture_restore.h"

#include "graphics/model/group.h"
#include "graphics/model/type_codes.h"
#include "station/objects/picture_places.h"
#include "station/objects/station_object.h"

namespace dcs::station {

namespace code = graphics::type_code;

namespace {

thread_local int t_wholeRepaints = 0;

bool drawnByRepaint(const graphics::CDraw& o) { return o.typeCode >= 1 && o.typeCode <= 29 && o.typeCode != code::CAlarm; }

// Draws an object of the picture again within `area` (the clipping in force): a text display as
// its last drawing left it, a group that holds one member by member, any other whole.
void drawAgain(DrawContext& dc, graphics::CDraw& o, const CRect& area, const graphics::CDraw& self, bool member)
{
    if (&o == &self)
        return;
    if (const PaintedText* shown = ShownText(o)) {
        if (RectsMeet(shown->Area(), area))
            shown->Replay(dc);
        return;
    }
    if (!member && !drawnByRepaint(o))
        return;
    if (!RectsMeet(DrawingReach(o), area))
        return;
    if (const auto* group = dynamic_cast<const graphics::CGroup*>(&o); group && HoldsTextDisplay(o)) {
        for (const auto& m : group->members)
            drawAgain(dc, *m, area, self, true);
        return;
    }
    o.Draw(dc);
}

} // namespace

WholeRepaint::WholeRepaint() { ++t_wholeRepaints; }
WholeRepaint::~WholeRepaint() { --t_wholeRepaints; }

void RestorePicture(DrawContext& dc, const std::vector<CRect>& areas, Color background, const graphics::CDraw& self)
{
    if (t_wholeRepaints > 0 || areas.empty())
        return;
    const auto* station = dynamic_cast<const StationObject*>(&self);
    PicturePlaces* places = station ? station->picture.get() : nullptr;
    std::vector<std::size_t> meeting;
    if (places) {
        CRect bounds = areas.front();
        for (const CRect& area : areas)
            bounds = CoveringRect(bounds, area);
        meeting = places->Meeting(bounds);
    }
    for (const CRect& area : areas) {
        dc.FillRect(area, background);
        if (meeting.empty())
            continue;
        dc.Save();
        dc.IntersectClipRect(area);
        for (std::size_t position : meeting)
            drawAgain(dc, *places->Objects()[position], area, self, false);
        dc.Restore();
    }
}

bool GiveBackBeforeDrawing(DrawContext& dc, const graphics::CDraw& self, const PaintedText& painted, const CRect& last,
                           const std::optional<CRect>& cover, bool repeats, Color background)
{
    if (cover) {
        if (!repeats)
            RestorePicture(dc, RectsBeyond(last, *cover, PixelUnits(dc)), background, self);
        return true;
    }
    if (repeats && painted.Unchanged(dc))
        return false;
    RestorePicture(dc, {last}, background, self);
    return true;
}

} // namespace dcs::station
