/*
 * Implements the CNonLinearityRatioAlm block; construction from a rectangle initialises it with
 * type 85.
 */
#include "diagram/blocks/non_linearity_ratio_alm.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CNonLinearityRatioAlm)

CNonLinearityRatioAlm::CNonLinearityRatioAlm(const CRect& rect) : CQvRect(rect) { InitBlock(85, 1); }

} // namespace dcs::diagram
