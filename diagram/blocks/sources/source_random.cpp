#include "diagram/blocks/sources/source_random.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CSourceRandom)

CSourceRandom::CSourceRandom(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::RANDOM, 1); }

} // namespace dcs::diagram
