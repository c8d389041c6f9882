#include "diagram/blocks/sources/text.h"

#include "diagram/model/block_kinds.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CText)

CText::CText(const CRect& rect) : CQvRect(rect) { InitBlock(kTextTypeCode, 3); }

} // namespace dcs::diagram
