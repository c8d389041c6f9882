#include "diagram/blocks/logic/diff.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CDiff)

CDiff::CDiff(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::DIFF, 2); }

} // namespace dcs::diagram
