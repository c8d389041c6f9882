#include "diagram/blocks/io_return_ao.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CIoReturnAO)

CIoReturnAO::CIoReturnAO(const CRect& rect) : CQvRect(rect) { InitBlock(103, 1); }

} // namespace dcs::diagram
