#include "diagram/blocks/sources/source_squeware.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CSourceSqueware)

CSourceSqueware::CSourceSqueware(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::SQUEWAVE, 1); }

} // namespace dcs::diagram
