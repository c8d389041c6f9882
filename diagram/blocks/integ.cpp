/*
 * Sets up a CInteg on a given rectangle through InitBlock, once its CQvRect base is built.
 */
#include "diagram/blocks/integ.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CInteg)

CInteg::CInteg(const CRect& rect) : CQvRect(rect) { InitBlock(76, 2); }

} // namespace dcs::diagram
