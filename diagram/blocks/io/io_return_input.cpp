#include "diagram/blocks/io/io_return_input.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CIoReturnInput)

CIoReturnInput::CIoReturnInput(const CRect& rect) : CAnalogBlock(rect) { InitBlock(runfile::TypeCode::LDI, 0); }

} // namespace dcs::diagram
