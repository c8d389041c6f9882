#include "diagram/blocks/analog/choice_dg2of3.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CChoiceDg2of3)

CChoiceDg2of3::CChoiceDg2of3(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::DG2OF3, 1); }

} // namespace dcs::diagram
