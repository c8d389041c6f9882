// What every picture object of an operator station reaches while it draws, whatever window it
// draws into: the object list of the main view's document, which the repaints of hidden shapes and
// of groups walk, and the station-wide switch that keeps a filled rectangle from repainting groups.
#pragma once

#include "graphics/model/object_list.h"

namespace dcs {
struct PointDatabase;
}

namespace dcs::station {

class StationPoints;
struct NewAlarmTable;
struct DisplayedAlarmList;

// What the alarm-list objects read and write on every tick: the point records (tags, limits),
// the points' live members, this refresh's new alarms and the station-wide displayed list.
struct AlarmSources {
    const PointDatabase* database = nullptr;
    const StationPoints* points = nullptr;
    NewAlarmTable* newAlarms = nullptr;
    DisplayedAlarmList* displayed = nullptr;
};

// The station-wide operation flags that buttons of action kinds 7 to 10 switch and whose state
// the buttons' faces show.
struct OperationFlags {
    int operateMode = 1;
    int pointWindowMode = 0;
    int operationEnable = 1;
};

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
    // The alarm lists' tables; an alarm list without them draws its lines as they are.
    AlarmSources alarms;
    OperationFlags operation;
};

} // namespace dcs::station
