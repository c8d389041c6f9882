// Rules the station's value displays share: the five colour bands of the data object, bar and
// lines as one band table, and the overlap rule by which
// a sweep, a display box or a travel area finds the objects behind it.
#pragma once

#include "graphics/links/link_evaluation.h"
#include "graphics/model/display_dialog_data.h"

#include <array>
#include <cstdint>

namespace dcs::station {

graphics::RangeTable BandTable(const graphics::ColourBands& bands);
graphics::RangeTable BandTable(const std::array<Color, 5>& colours, const std::array<double, 5>& limits);

// Whether the rectangle `r` stands behind the area `a` (every comparison strict): a corner of r
// inside a; a vertical side of r between a's sides while r reaches above and below a; a
// horizontal side between a's top and bottom while r reaches left and right of a; or r enclosing
// a. Rectangles that only share a coordinate with the area do not count through it.
bool OverlapsArea(const CRect& a, const CRect& r);

} // namespace dcs::station
