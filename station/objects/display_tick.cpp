// The display tick's walks over a picture's objects.
#include "station/objects/display_tick.h"

#include "station/objects/picture_restore.h"

namespace dcs::station {

// Runs one tick over the object list in two passes, first values, then drawing, each finding its
// function by the object's type code. A type with no entry, or with no function for that pass, is
// passed over. The values must be written first, so that the redraws show this tick's inputs.
void UpdateObjectValues(const graphics::DrawObjectList& objects, const StationInputs& inputs, const TickTable& table)
{
    for (const auto& object : objects)
        if (const TickAction* action = table.Find(object->typeCode); action && action->update)
            action->update(*object, inputs);
}

void RedrawObjects(const graphics::DrawObjectList& objects, DrawContext& dc, const TickTable& table)
{
    // Created before the first redraw and kept alive until the walk ends.
    const TickGiveBack giveBack(dc, objects);
    for (const auto& object : objects)
        if (const TickAction* action = table.Find(object->typeCode); action && action->redraw)
            action->redraw(*object, dc);
}

void RunDisplayTick(const graphics::DrawObjectList& objects, const StationInputs& inputs, StationCanvas& canvas,
                    const TickTable& table)
{
    UpdateObjectValues(objects, inputs, table);
    StationCanvas::Session session(canvas);
    RedrawObjects(objects, session.dc(), table);
}

} // namespace dcs::station
