// The station side of the picture objects: their display, picture and background; the plain object.
#include "station/objects/station_object.h"

#include "graphics/model/group.h"
#include "station/objects/alarm_list.h"
#include "station/objects/picture_places.h"
#include "station/objects/station_display.h"

namespace dcs::station {

DCS_IMPLEMENT_SERIAL(CDraw, &graphics::CDraw::classCRuntime, 1)

CDraw::CDraw() { station = 1; }

namespace {

// Walks the list and, by recursion, nested groups. The same `picture` is passed down, so a member
// gets the places of the outermost list and not of its own group. A null display leaves the one
// each object already has.
void attach(const graphics::DrawObjectList& objects, const std::shared_ptr<PicturePlaces>& picture, StationDisplay* display)
{
    for (const auto& object : objects) {
        if (StationObject* s = AsStationObject(*object)) {
            if (display)
                s->display = display;
            s->picture = picture;
        }
        // Emptying touches the station-wide displayed list, so it is left out when only the
        // picture is being set.
        if (auto* list = dynamic_cast<CAlarm*>(object.get()); list && display)
            list->EmptyDisplayedListOnce();
        if (const auto* group = dynamic_cast<const graphics::CGroup*>(object.get()))
            attach(group->members, picture, display);
    }
}

} // namespace

void AttachObjects(const graphics::DrawObjectList& objects, StationDisplay& display)
{
    // One PicturePlaces is built from the outer list and shared by every station object in it.
    attach(objects, std::make_shared<PicturePlaces>(objects), &display);
}

void SetPicture(const graphics::DrawObjectList& objects) { attach(objects, std::make_shared<PicturePlaces>(objects), nullptr); }

void GiveBackground(const graphics::DrawObjectList& objects, Color background)
{
    for (const auto& object : objects) {
        // The colour lives in the drawing model's header, so it is set on every object, groups
        // themselves included, without asking for a station side.
        object->backColour = background;
        if (const auto* group = dynamic_cast<const graphics::CGroup*>(object.get()))
            GiveBackground(group->members, background);
    }
}

} // namespace dcs::station
