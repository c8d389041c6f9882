// The five outline shapes (rectangle, rounded rectangle, ellipse, sector, polygon) as the graphics
// editor makes and stores them, for the tests that check that PelmonB never moves them.
#pragma once

#include "graphics/model/object_list.h"

namespace dcs::station::pelmonb::test {

// The five shapes in a row from (left, top), each 50 x 40 picture units, 60 apart.
graphics::DrawObjectList OutlineShapes(int left, int top);

} // namespace dcs::station::pelmonb::test
