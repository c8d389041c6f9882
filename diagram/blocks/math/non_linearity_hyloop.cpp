#include "diagram/blocks/math/non_linearity_hyloop.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CNonLinearityHyloop)

CNonLinearityHyloop::CNonLinearityHyloop(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::HYLOOP, 1); }

} // namespace dcs::diagram
