// The operator station's side of every picture object it animates. A station class derives from
// the drawing model's class of the same name (which holds the common header and reads and writes
// the record) and from StationObject, which adds what the station keeps only while it runs: the
// display the object belongs to, its live inputs and phases, and the one virtual operation the
// station appends after the drawing model's last (UpdateFromRect); a kind may append its own after
// that. The per-tick redraw `DrawDynamic` of each kind is not virtual: the display tick calls it by
// the object's stored type code (tick_table.h).
#pragma once

#include "graphics/model/draw_object.h"
#include "graphics/model/object_list.h"

#include <memory>

namespace dcs::station {

struct StationDisplay;
class PicturePlaces;

class StationObject {
public:
    StationObject() = default;
    StationObject(const StationObject&) = delete;
    StationObject& operator=(const StationObject&) = delete;
    virtual ~StationObject() = default;

    // The station's added slot: does nothing, and no kind overrides it.
    virtual void ReservedTail() {}

    // Run-time members, never stored.
    StationDisplay* display = nullptr; // what the object reaches while it draws (AttachObjects)
    // The picture the object is drawn in (its window's object list; for a group's member, the
    // list that holds the group) by place, which a display's erasing draws again (AttachObjects);
    // one for all the objects of the list.
    std::shared_ptr<PicturePlaces> picture;
    int alarmFlag = 0;                 // the drawing model's alarm check is not run: stays 0
    int digitalState = 0;              // the 0/1 value of the bound digital point
    int secondDigitalState = 0;        // of the second point, or the packed bit
    // 0 while the point whose alarm a hide or blink condition tests (the bound point; a filled
    // shape's second point for its digital link) has an unacknowledged alarm.
    int alarmAcknowledged = 1;
    float previousValue = 0.0f;
    int flashPhase = 0;                // flipped by the tick where a state table flashes
};

// The station side of an object; null for an object of a class the station does not animate.
inline StationObject* AsStationObject(graphics::CDraw& object) { return dynamic_cast<StationObject*>(&object); }

// The blink phase lives in the header int after the blink flag (the editor stores 0 there): the
// tick inverts it, and blinking objects show their blink while it is 0.
inline int& BlinkPhase(graphics::CDraw& object) { return object.reserved3; }
inline int BlinkPhase(const graphics::CDraw& object) { return object.reserved3; }
// 0 becomes 1, anything else 0.
inline void FlipPhase(int& phase) { phase = phase == 0 ? 1 : 0; }

// Gives every object of the list, and the members of its groups, the display and the list as
// their picture; a new alarm list among them empties the station's displayed list.
void AttachObjects(const graphics::DrawObjectList& objects, StationDisplay& display);
// Gives every object of the list, and the members of its groups, the list as their picture alone
// (a window whose objects reach no display).
void SetPicture(const graphics::DrawObjectList& objects);
// Gives every object of the list, and the members of its groups, the background colour of the
// window that shows them: what hiding, blinking, a move's erasing and a display's erasing paint.
void GiveBackground(const graphics::DrawObjectList& objects, Color background);

// The station's plain picture object (class "CDraw"): the header alone; drawn as nothing and never
// redrawn by the tick.
class CDraw : public graphics::CDraw, public StationObject {
    DCS_DECLARE_SERIAL(CDraw)
public:
    // Both captions "矩形", limits 100.0 and 0.0, type code 1, station 1, index 0.
    CDraw();
};

} // namespace dcs::station
