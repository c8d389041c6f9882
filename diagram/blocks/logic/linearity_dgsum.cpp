#include "diagram/blocks/logic/linearity_dgsum.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CLinearityDgsum)

CLinearityDgsum::CLinearityDgsum(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::DGSUM, 1); }

} // namespace dcs::diagram
