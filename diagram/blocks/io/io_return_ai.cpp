#include "diagram/blocks/io/io_return_ai.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CIoReturnAI)

CIoReturnAI::CIoReturnAI(const CRect& rect) : CAnalogBlock(rect) { InitBlock(runfile::TypeCode::RETURNAI, 0); }

} // namespace dcs::diagram
