/*
 * Registers CText and constructs it with the text type code and class 3.
 */
#include "diagram/blocks/text.h"

#include "diagram/block_kinds.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CText)

CText::CText(const CRect& rect) : CQvRect(rect) { InitBlock(kTextTypeCode, 3); }

} // namespace dcs::diagram
