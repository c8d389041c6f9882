/*
 * Gives the analog return point's output end its type code, 103.
 */
#include "diagram/blocks/io_return_ao.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CIoReturnAO)

CIoReturnAO::CIoReturnAO(const CRect& rect) : CAnalogBlock(rect) { InitBlock(103, 0); }

} // namespace dcs::diagram
