// Face parts that several math and nonlinear blocks share: the pin names of the two-input
// arithmetic blocks and the characteristic graph of the static nonlinear blocks.
#pragma once

#include "diagram/blocks/common/template_block.h"

#include <initializer_list>

namespace dcs::diagram {

// "AI1", "AI2" and "AO" in Arial 8 beside the pins of a two-input arithmetic block.
void DrawTwoInputPinNames(const BlockFace& face);

// The graph of a static characteristic: the axes crossing at (20, 15), the curve pieces (each one
// polyline), then the arrow heads of the vertical and the horizontal axis.
void DrawCharacteristic(const BlockFace& face, std::initializer_list<std::initializer_list<FaceOffset>> curve);

} // namespace dcs::diagram
