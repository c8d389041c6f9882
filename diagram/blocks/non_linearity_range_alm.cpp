/*
 * Implements the CNonLinearityRangeAlm block; construction from a rectangle initialises it with
 * type 83.
 */
#include "diagram/blocks/non_linearity_range_alm.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CNonLinearityRangeAlm)

CNonLinearityRangeAlm::CNonLinearityRangeAlm(const CRect& rect) : CQvRect(rect) { InitBlock(83, 1); }

} // namespace dcs::diagram
