#include "diagram/blocks/logic/dtf.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CDtf)

CDtf::CDtf(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::DTF, 2); }

} // namespace dcs::diagram
