#include "diagram/blocks/logic/delay.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CDelay)

CDelay::CDelay(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::DELAY, 2); }

} // namespace dcs::diagram
