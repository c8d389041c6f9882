// A picture of PelmonB's filled shapes as the graphics editor stores it: every shape with every
// link kind it knows (bands, digital colours, hiding, blinking by value, state and alarm, the
// three-position switch, packed bits, moves), the static looks (hatched, hollow, graded) and the
// sector's twelve 3D figures, read through PelmonB's classes and animated from the point fixture.
#pragma once

#include "graphics/model/object_list.h"
#include "station/objects/testing/station_fixture.h"

namespace dcs::station::pelmonb::test {

inline constexpr int kPelmonSampleWidth = 760;
inline constexpr int kPelmonSampleHeight = 520;
inline constexpr Color kPelmonSampleBackground = 0x404040;

// The picture's stored bytes read through PelmonB's class set.
graphics::DrawObjectList PelmonSamplePicture();
// The live values of tick n: the station sample's ramps and states, and an alarm of AI 3 that is
// acknowledged from tick 3 on.
void SetPelmonSampleTick(station::test::PointFixture& points, int tick);

} // namespace dcs::station::pelmonb::test
