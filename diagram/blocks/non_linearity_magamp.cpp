/*
 * Implements the CNonLinearityMagamp block; construction from a rectangle initialises it with type
 * 90.
 */
#include "diagram/blocks/non_linearity_magamp.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CNonLinearityMagamp)

CNonLinearityMagamp::CNonLinearityMagamp(const CRect& rect) : CQvRect(rect) { InitBlock(90, 1); }

} // namespace dcs::diagram
