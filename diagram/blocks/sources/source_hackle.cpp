#include "diagram/blocks/sources/source_hackle.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CSourceHackle)

CSourceHackle::CSourceHackle(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::HACKLE, 1); }

} // namespace dcs::diagram
