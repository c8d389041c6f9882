/*
 * Defines the CChoiceLow block, whose constructor leaves its set-up to InitBlock.
 */
#include "diagram/blocks/choice_low.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CChoiceLow)

CChoiceLow::CChoiceLow(const CRect& rect) : CQvRect(rect) { InitBlock(53, 1); }

} // namespace dcs::diagram
