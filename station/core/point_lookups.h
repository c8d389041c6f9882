// The look-ups through which the picture objects and operator actions read the station's points
// (by kind 0..8 and point number; the first entry of that number in the kind's list, the station
// not compared). For a point that exists each gives its member, or the point number where the
// kind has no such member; a point that is not found gives a neutral result: value 0.0, state 0,
// status 0, time 0, acknowledged 1.
#pragma once

#include "station/core/station_points.h"

#include <cstdint>

namespace dcs::station {

// The value of an AI, TC, RT, AO or AM point (0.0 for other kinds).
double GetPointValueByKind(const StationPoints& points, int kind, std::int32_t number);
double FindPointValue(const StationPoints& points, int kind, std::int32_t number);
// The state of a DI, DO or DM point.
std::int32_t GetDigitalPointField(const StationPoints& points, int kind, std::int32_t number);
// The status word of an AI, TC, RT, DI, AM or DM point.
std::int32_t FindPointAttribute(const StationPoints& points, int kind, std::int32_t number);
// The time of the last alarm of an AI, TC, RT, DI, AM or DM point.
std::int32_t FindPointFlag(const StationPoints& points, int kind, std::int32_t number);
// The alarm-acknowledged flag of an AI, TC, RT, DI, AM or DM point.
std::int32_t GetPointChangeFlag(const StationPoints& points, int kind, std::int32_t number);
// Sets the status word, or the change flag, of a point of kind 0..7 (kind 8 and unknown points
// change nothing).
void SetPointStatus(StationPoints& points, int kind, std::int32_t number, std::int32_t value);
void SetPointChangeFlag(StationPoints& points, int kind, std::int32_t number, std::int32_t value);

} // namespace dcs::station
