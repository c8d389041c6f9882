// Fixtures of the station's picture objects for tests and rendered pictures: point lists and
// station tables with a few points and blocks whose live values a test sets, objects made in code,
// and a picture that holds an object of every station class, animated from the points tick by tick.
#pragma once

#include "graphics/model/object_list.h"
#include "station/core/station_points.h"
#include "station/core/station_tables.h"
#include "station/objects/station_inputs.h"

#include <memory>

namespace dcs::station::test {

// AI, AM, AO, DI, DM, DO and TM points numbered 1 to 8 on station 1 (a TM point's time value is its
// state); the device block table holds block 7 of station 1 (its value 0).
class PointFixture {
public:
    PointFixture();

    void SetValue(int kind, int number, double value);
    void SetState(int kind, int number, int state);
    // The alarm-acknowledged flag (0: an unacknowledged alarm).
    void SetAcknowledged(int kind, int number, int flag);
    void SetDeviceWord(std::int32_t word);

    StationInputs Inputs() const { return {points, *tables}; }

    StationPoints points;
    std::unique_ptr<StationTables> tables;
};

inline constexpr int kDeviceBlockStation = 1;
inline constexpr int kDeviceBlock = 7;

// A filled shape of the station (or a sector) with its type code, drawing and position rectangle
// (and last drawn rectangle) and picture background colour.
template <class T>
std::shared_ptr<T> Placed(int typeCode, const CRect& r, Color background = 0x404040)
{
    auto o = std::make_shared<T>();
    o->typeCode = typeCode;
    o->shapeRect = r;
    o->position = r;
    o->backColour = background;
    if constexpr (requires { o->moveOrigin; })
        o->moveOrigin = r;
    return o;
}

// The sample picture's background and size.
inline constexpr Color kSampleBackground = 0x404040;
inline constexpr int kSampleWidth = 720;
inline constexpr int kSampleHeight = 420;

// A picture with an object of every station class, each animated by the points of the fixture
// (analog points 1 to 4, digital points 1 to 4, the device block's bits).
graphics::DrawObjectList SamplePicture();
// The live values of tick n: ramps, alternating states, an alarm coming and going.
void SetSampleTick(PointFixture& points, int tick);

} // namespace dcs::station::test
