// A picture of PelmonB's live objects for tests and rendered pictures: an alarm list of ten lines
// over ten analog points with Chinese descriptions, a four-pen trend (one pen above its maximum,
// one on an off-line station), an X-Y curve tracing a loop, a raised, a sunken and a colour-bound
// button, a hot spot and a conditional pop-up saved selected, read through PelmonB's class set
// from the bytes the graphics editor stores and animated tick by tick.
#pragma once

#include "graphics/model/object_list.h"
#include "pointdb/point_database.h"
#include "station/core/alarm_table.h"
#include "station/core/station_points.h"
#include "station/core/station_tables.h"
#include "station/objects/station_display.h"
#include "station/objects/station_inputs.h"

#include <memory>

namespace dcs::station::pelmonb::test {

inline constexpr int kPelmonLiveWidth = 720;
inline constexpr int kPelmonLiveHeight = 510;
inline constexpr Color kPelmonLiveBackground = 0x404040;

struct PelmonLiveSample {
    PelmonLiveSample();

    // The live values of tick n (about two a second); from tick 1 to 10 the alarm of AI n rises.
    void SetTick(int tick);
    StationInputs Inputs() const { return {points, *tables}; }

    PointDatabase database;
    StationPoints points;
    std::unique_ptr<StationTables> tables;
    NewAlarmTable newAlarms;
    DisplayedAlarmList displayed;
    StationDisplay display;
    graphics::DrawObjectList objects;
};

} // namespace dcs::station::pelmonb::test
