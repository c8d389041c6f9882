#include "diagram/blocks/io/io_input.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CIoInput)

CIoInput::CIoInput(const CRect& rect) : CAnalogBlock(rect) { InitBlock(runfile::TypeCode::PAGEAI, 3); }

} // namespace dcs::diagram
