// Giving an area of a station window back to its picture.
#include "station/objects/picture_restore.h"

#include "graphics/model/group.h"
#include "graphics/model/type_codes.h"
#include "station/objects/picture_places.h"
#include "station/objects/station_canvas.h"
#include "station/objects/station_object.h"

#include <algorithm>

namespace dcs::station {

namespace code = graphics::type_code;

namespace {

thread_local int t_wholeRepaints = 0;
thread_local int t_givingBack = 0;

struct GivingBackScope {
    GivingBackScope() { ++t_givingBack; }
    ~GivingBackScope() { --t_givingBack; }
    GivingBackScope(const GivingBackScope&) = delete;
    GivingBackScope& operator=(const GivingBackScope&) = delete;
};

// Whether `o` is a group that holds `self` (at any depth).
bool holdsObject(const graphics::CDraw& o, const graphics::CDraw* self)
{
    const auto* group = self ? dynamic_cast<const graphics::CGroup*>(&o) : nullptr;
    if (!group)
        return false;
    return std::any_of(group->members.begin(), group->members.end(),
                       [self](const auto& m) { return m.get() == self || holdsObject(*m, self); });
}

bool drawnByRepaint(const graphics::CDraw& o) { return o.typeCode >= 1 && o.typeCode <= 29 && o.typeCode != code::CAlarm; }

bool meetsAny(const CRect& r, const std::vector<CRect>& areas)
{
    return std::any_of(areas.begin(), areas.end(), [&r](const CRect& a) { return RectsMeet(a, r); });
}

// Draws an object of the picture again within `areas` (the clipping in force): a text display as
// its last drawing left them (none whose area is given back: its drawing is on its way), a group
// that holds one member by member, any other whole. `self` is left out. An object at the top of
// the list met by the areas (`met`) is not looked at again.
void drawAgain(DrawContext& dc, graphics::CDraw& o, const std::vector<CRect>& areas, const graphics::CDraw* self,
               bool member, bool met)
{
    if (&o == self)
        return;
    if (const PaintedText* shown = ShownText(o)) {
        if (!shown->GivenBack() && meetsAny(shown->Area(), areas))
            shown->Replay(dc);
        return;
    }
    if (!member && !drawnByRepaint(o))
        return;
    if (!met && !meetsAny(DrawingReach(o), areas))
        return;
    if (const auto* group = dynamic_cast<const graphics::CGroup*>(&o);
        group && (HoldsTextDisplay(o) || holdsObject(o, self))) {
        for (const auto& m : group->members)
            drawAgain(dc, *m, areas, self, true, false);
        return;
    }
    o.Draw(dc);
}

struct GivenArea {
    CRect rect;
    Color background;
};

// Gives the areas back to the picture of `places` (none: they stay in their background), leaving
// `self` out. On a canvas, all areas are filled, then each object met is drawn again once, clipped
// to all of them; on another context, area after area.
void giveBack(DrawContext& dc, const std::vector<GivenArea>& areas, PicturePlaces* places, const graphics::CDraw* self)
{
    if (t_wholeRepaints > 0 || areas.empty())
        return;
    const GivingBackScope scope;
    std::vector<CRect> rects;
    for (const GivenArea& a : areas)
        rects.push_back(a.rect);
    const std::vector<std::size_t> meeting = places ? places->Meeting(rects) : std::vector<std::size_t>{};
    StationCanvas::Session* session = StationCanvas::Session::Of(dc);
    if (session && rects.size() > 1) {
        for (const GivenArea& a : areas)
            dc.FillRect(a.rect, a.background);
        // Each object clipped to the areas it meets: the fewer, the less a drawing is clipped. The
        // clipping stays for the next object that meets the same areas.
        const AreaIndex index(rects);
        std::vector<std::size_t> clipped;
        bool clipping = false;
        for (std::size_t position : meeting) {
            graphics::CDraw& o = *places->Objects()[position];
            const PaintedText* shown = ShownText(o);
            if (&o == self || (shown && shown->GivenBack()) || (!shown && !drawnByRepaint(o)))
                continue;
            std::vector<std::size_t> met;
            if (shown || !HoldsTextDisplay(o))
                met = index.Met(shown ? shown->Area() : DrawingReach(o));
            else
                for (std::size_t i = 0; i < rects.size(); ++i)
                    met.push_back(i);
            if (met.empty())
                continue;
            std::vector<CRect> areasMet;
            for (std::size_t i : met)
                areasMet.push_back(rects[i]);
            if (!clipping || met != clipped) {
                if (clipping)
                    dc.Restore();
                dc.Save();
                session->ClipTo(areasMet);
                clipped = std::move(met);
                clipping = true;
            }
            drawAgain(dc, o, areasMet, self, false, true);
        }
        if (clipping)
            dc.Restore();
        return;
    }
    for (const GivenArea& a : areas) {
        dc.FillRect(a.rect, a.background);
        if (meeting.empty())
            continue;
        dc.Save();
        dc.IntersectClipRect(a.rect);
        for (std::size_t position : meeting)
            drawAgain(dc, *places->Objects()[position], {a.rect}, self, false, rects.size() == 1);
        dc.Restore();
    }
}

PicturePlaces* placesOf(const graphics::CDraw& o)
{
    const auto* station = dynamic_cast<const StationObject*>(&o);
    return station ? station->picture.get() : nullptr;
}

// What `next` gives back of its last drawing (the parts beyond its cover; all without one); nothing
// where it repeats the last drawing.
std::vector<CRect> partsGivenBack(DrawContext& dc, const PaintedText& painted, const TextDrawing& next)
{
    if (painted.Repeats(next))
        return {};
    if (next.cover)
        return RectsBeyond(next.last, *next.cover, PixelUnits(dc));
    return {next.last};
}

} // namespace

WholeRepaint::WholeRepaint() { ++t_wholeRepaints; }
WholeRepaint::~WholeRepaint() { --t_wholeRepaints; }

bool GiveBackBeforeDrawing(DrawContext& dc, const graphics::CDraw& self, PaintedText& painted, const TextDrawing& next,
                           Color background)
{
    if (painted.GivenBack())
        return true;
    if (!next.cover && painted.Repeats(next) && painted.Unchanged(dc))
        return false;
    std::vector<GivenArea> areas;
    for (const CRect& r : next.cover ? partsGivenBack(dc, painted, next) : std::vector<CRect>{next.last})
        areas.push_back({r, background});
    giveBack(dc, areas, placesOf(self), &self);
    return true;
}

void GiveBackArea(DrawContext& dc, const graphics::CDraw& self, const CRect& area, Color background)
{
    giveBack(dc, {{area, background}}, placesOf(self), &self);
}

bool GivingBack() { return t_givingBack > 0; }

CRect RepaintedPlace(const CRect& place, CRect& lastDrawn)
{
    if (t_wholeRepaints > 0 && t_givingBack == 0)
        lastDrawn = place;
    return place;
}

TickGiveBack::TickGiveBack(DrawContext& dc, const graphics::DrawObjectList& objects) : m_dc(dc)
{
    if (t_wholeRepaints > 0)
        return;
    std::vector<GivenArea> areas;
    PicturePlaces* places = nullptr;
    for (const auto& object : objects) {
        const int type = object->typeCode;
        if (type != code::CData && type != code::CSwitch && type != code::CClock)
            continue;
        auto* display = dynamic_cast<TextDisplay*>(object.get());
        if (!display)
            continue;
        PaintedText& painted = display->PlanTickDrawing(dc);
        m_planned.push_back(&painted);
        // A text on the picture that repeats itself decides at its turn.
        const std::vector<CRect> parts = partsGivenBack(dc, painted, *painted.Planned());
        if (parts.empty())
            continue;
        painted.MarkGivenBack();
        for (const CRect& r : parts)
            areas.push_back({r, object->backColour});
        if (!places)
            places = placesOf(*object);
    }
    giveBack(dc, areas, places, nullptr);
}

TickGiveBack::~TickGiveBack()
{
    for (PaintedText* painted : m_planned) {
        if (painted->GivenBack())
            painted->Replay(m_dc);
        painted->ForgetPlan();
    }
}

} // namespace dcs::station
