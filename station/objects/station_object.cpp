// The station side of the picture objects: attaching them to a display, the plain object.
#include "station/objects/station_object.h"

#include "graphics/model/group.h"
#include "station/objects/picture_places.h"
#include "station/objects/station_display.h"

namespace dcs::station {

DCS_IMPLEMENT_SERIAL(CDraw, &graphics::CDraw::classCRuntime, 1)

CDraw::CDraw() { station = 1; }

namespace {

void attach(const graphics::DrawObjectList& objects, const std::shared_ptr<PicturePlaces>& picture, StationDisplay* display)
{
    for (const auto& object : objects) {
        if (StationObject* s = AsStationObject(*object)) {
            if (display)
                s->display = display;
            s->picture = picture;
        }
        if (const auto* group = dynamic_cast<const graphics::CGroup*>(object.get()))
            attach(group->members, picture, display);
    }
}

} // namespace

void AttachObjects(const graphics::DrawObjectList& objects, StationDisplay& display)
{
    attach(objects, std::make_shared<PicturePlaces>(objects), &display);
}

void SetPicture(const graphics::DrawObjectList& objects) { attach(objects, std::make_shared<PicturePlaces>(objects), nullptr); }

} // namespace dcs::station
