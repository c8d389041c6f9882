// A picture of PelmonB's value displays as the graphics editor stores it, on a coloured
// background: data values with units, a TM point and an off-line caption, bars of the four
// directions (the downward one draws nothing), a bar and a pointer of an off-line station, both
// pointer directions, the default clock and one whose stored format is refused, and switches in
// both states and off line; read through PelmonB's class set and animated from the point fixture.
#pragma once

#include "graphics/model/object_list.h"
#include "station/objects/testing/station_fixture.h"

namespace dcs::station::pelmonb::test {

inline constexpr int kValueSampleWidth = 760;
inline constexpr int kValueSampleHeight = 400;
inline constexpr Color kValueSampleBackground = Rgb(0, 70, 110);
// The station of the off-line objects; station 1 is on line.
inline constexpr int kOfflineStation = 2;

// The picture's stored bytes read through PelmonB's class set, with its design extent.
graphics::DrawObjectList PelmonValuePicture();
// The live values of tick n: AI 1 ramps 0, 30, 60, 90, 120 (above the ranges' 100 at tick 4), TM 1
// counts 3595 + 3 n seconds, DI 1 is n mod 2, DI 2 is 1, and station 1 is on line.
void SetValueSampleTick(station::test::PointFixture& points, int tick);

} // namespace dcs::station::pelmonb::test
