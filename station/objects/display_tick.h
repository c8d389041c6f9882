// The display tick of a station window over its picture's objects: once the point lists and tables
// are refreshed, the object update writes every object's live inputs, then one drawing context is
// made for the tick, the object list is walked in list order (the stored order) and each object is
// handled by its type code (tick_table.h), drawing straight onto the window's canvas over what is
// there, and the context is released.
#pragma once

#include "graphics/model/object_list.h"
#include "station/objects/station_canvas.h"
#include "station/objects/tick_table.h"

namespace dcs::station {

// The object update: the update of each object's type code, in list order.
void UpdateObjectValues(const graphics::DrawObjectList& objects, const StationInputs& inputs, const TickTable& table);

// The redraw walk into the tick's drawing context, what the text displays give back given back
// first (TickGiveBack).
void RedrawObjects(const graphics::DrawObjectList& objects, DrawContext& dc, const TickTable& table);

// Both, the redraws onto the canvas through one session.
void RunDisplayTick(const graphics::DrawObjectList& objects, const StationInputs& inputs, StationCanvas& canvas,
                    const TickTable& table = StationTickTable());

} // namespace dcs::station
