/*
 * Sets up a CDelay on a given rectangle through InitBlock, once its CQvRect base is built.
 */
#include "diagram/blocks/delay.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CDelay)

CDelay::CDelay(const CRect& rect) : CQvRect(rect) { InitBlock(75, 2); }

} // namespace dcs::diagram
