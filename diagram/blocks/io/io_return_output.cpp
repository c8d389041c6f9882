#include "diagram/blocks/io/io_return_output.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CIoReturnOutput)

CIoReturnOutput::CIoReturnOutput(const CRect& rect) : CAnalogBlock(rect) { InitBlock(runfile::TypeCode::LDO, 1); }

} // namespace dcs::diagram
