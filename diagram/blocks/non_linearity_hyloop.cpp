/*
 * Implements the CNonLinearityHyloop block; construction from a rectangle initialises it with type
 * 89.
 */
#include "diagram/blocks/non_linearity_hyloop.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CNonLinearityHyloop)

CNonLinearityHyloop::CNonLinearityHyloop(const CRect& rect) : CQvRect(rect) { InitBlock(89, 1); }

} // namespace dcs::diagram
