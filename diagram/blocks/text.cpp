#include "diagram/blocks/text.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CText)

CText::CText(const CRect& rect) : CQvRect(rect) { InitBlock(-1, 3); }

} // namespace dcs::diagram
