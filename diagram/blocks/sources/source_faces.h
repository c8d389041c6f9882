// Face parts that several signal sources share: the fixed axes of the waveform pictures, the sine
// wave, and the axes, step and ramp that scale with the block.
#pragma once

#include "diagram/blocks/common/template_block.h"

namespace dcs::diagram {

// The axes of the square-wave, sawtooth and tabulated pictures: (6,6)-(6,23) and (6,23)-(34,23).
void DrawSourceAxes(const BlockFace& face);
// The sine's axes and its two half waves, the upper one first.
void DrawSineWave(const BlockFace& face);

// The step and ramp pictures follow the block's size: with x0 = L + 4, W = (R - 6) - x0, y0 = T - 4
// and H = (B + 6) - y0 (negative for a block more than 10 units high), each division truncated.
// The vertical axis and the base line meeting at (x0 + 2W/20, y0 + 14H/15).
void DrawScaledAxes(const BlockFace& face);
// A step rising at x0 + 2W/10 to y0 + 2H/10 and running to x0 + 8W/10.
void DrawScaledStep(const BlockFace& face);
// A ramp from the axes' corner to (x0 + 8W/10, y0 + 2H/10).
void DrawScaledRamp(const BlockFace& face);

} // namespace dcs::diagram
