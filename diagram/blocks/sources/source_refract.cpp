#include "diagram/blocks/sources/source_refract.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CSourceRefract)

CSourceRefract::CSourceRefract(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::REFRACT, 1); }

} // namespace dcs::diagram
