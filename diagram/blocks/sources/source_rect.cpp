#include "diagram/blocks/sources/source_rect.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CSourceRect)

CSourceRect::CSourceRect(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::RECT, 1); }

} // namespace dcs::diagram
