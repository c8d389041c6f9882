/*
 * Sets up the inverse trigonometric block and hands its function names to the base class for
 * drawing.
 */
#include "diagram/blocks/math/math_asin.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CMathAsin)

CMathAsin::CMathAsin(const CRect& rect) : CMathTrigBlock(rect) { InitBlock(runfile::TypeCode::ASIN, 1); }

void CMathAsin::DrawFace(const BlockFace& face) const { DrawFunctionName(face, {6, 10}, kInverseTrigFunctions); }

} // namespace dcs::diagram
