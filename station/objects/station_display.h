// What every picture object of an operator station reaches while it draws, whatever window it
// draws into: the object list of the main view's document, which the repaints of hidden shapes and
// of groups walk, and the station-wide switch that keeps a filled rectangle from repainting groups.
#pragma once

#include "graphics/model/object_list.h"

namespace dcs::station {

struct StationDisplay {
    // The open picture of the main view (null while none is open).
    const graphics::DrawObjectList* mainObjects = nullptr;
    // The group-repaint suppression switch: a filled rectangle repaints overlapping groups only
    // while it is 0. The main view's tick clears it before a filled rectangle's redraws; the
    // hot-spot release and the pop-up windows' ticks set it.
    int groupRepaintSuppression = 0;
    // True while a group repaint draws the members of a group: the redraws that the members' full
    // repaints make then repaint no group, so that a group holding an animated rectangle that it
    // overlaps is drawn once and not without end.
    bool repaintingGroups = false;
};

} // namespace dcs::station
