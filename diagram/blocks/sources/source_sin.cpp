#include "diagram/blocks/sources/source_sin.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CSourceSin)

CSourceSin::CSourceSin(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::SINSIG, 1); }

} // namespace dcs::diagram
