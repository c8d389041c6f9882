#include "diagram/blocks/io/io_return_ao.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CIoReturnAO)

CIoReturnAO::CIoReturnAO(const CRect& rect) : CAnalogBlock(rect) { InitBlock(runfile::TypeCode::RETURNAO, 0); }

} // namespace dcs::diagram
