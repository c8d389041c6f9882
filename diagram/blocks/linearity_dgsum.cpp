/*
 * Gives the block type code 81 when built from a rectangle.
 */
#include "diagram/blocks/linearity_dgsum.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CLinearityDgsum)

CLinearityDgsum::CLinearityDgsum(const CRect& rect) : CQvRect(rect) { InitBlock(81, 1); }

} // namespace dcs::diagram
