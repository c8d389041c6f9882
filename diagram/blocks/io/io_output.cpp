#include "diagram/blocks/io/io_output.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CIoOutput)

CIoOutput::CIoOutput(const CRect& rect) : CAnalogBlock(rect) { InitBlock(runfile::TypeCode::PAGEAO, 3); }

} // namespace dcs::diagram
