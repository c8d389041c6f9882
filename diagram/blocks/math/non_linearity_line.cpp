#include "diagram/blocks/math/non_linearity_line.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CNonLinearityLine)

CNonLinearityLine::CNonLinearityLine(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::LINE, 1); }

} // namespace dcs::diagram
