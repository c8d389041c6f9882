// Everything Turvel keeps while it runs, owned by the application and reached by the frame, the
// view and the pop-up windows: the start-up state (points, tables, users, configuration), the
// live-value areas, the curve history tables, what the picture objects reach while they draw, the
// program folder and the settings of the picture receiver.
#pragma once

#include "station/core/live_value_views.h"
#include "station/core/station_startup.h"
#include "station/objects/curve_history.h"
#include "station/objects/station_display.h"

#include <filesystem>

namespace dcs::station {

struct TurvelStation {
    OperatorStation station;
    LiveValueViews areas;
    GlobalCurveSet curves;
    StationDisplay display;
    std::filesystem::path programFolder;
    // Whether the receiver of downloaded pictures is started (tests of the view leave it off).
    bool receivePictures = true;
};

} // namespace dcs::station
