#include "diagram/blocks/sources/time_total.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CTimeTotal)

CTimeTotal::CTimeTotal(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::TOTAL, 1); }

} // namespace dcs::diagram
