// The sample picture of the station's lines, texts, clocks and value displays: numeric and
// seven-segment displays, Chinese texts across and down, a clock, two switches, bars in every
// direction, a pointer gauge, straight lines (dashed, banded and a needle over a gauge face),
// polylines (banded and moving) and bitmaps (moving and blinking), animated from the point fixture.
#pragma once

#include "graphics/model/object_list.h"
#include "platform/bytes/bytes.h"
#include "station/objects/testing/station_fixture.h"

#include <filesystem>

namespace dcs::station::test {

inline constexpr int kDisplaySampleWidth = 720;
inline constexpr int kDisplaySampleHeight = 420;

// The picture; its bitmaps carry the gauge face that LibraryFolder writes.
graphics::DrawObjectList DisplaySamplePicture();
// A 24-bit bitmap file of a light gauge face (a vertical shade with a darker rim).
Bytes GaugeFaceBitmap(int width, int height);
// Writes "GraphLib/gauge.bmp" under `programFolder`.
void WriteDisplaySampleLibrary(const std::filesystem::path& programFolder);
// The live values of tick n (those of SetSampleTick), with station 1 on line and station 2 off.
void SetDisplaySampleTick(PointFixture& points, int tick);

} // namespace dcs::station::test
