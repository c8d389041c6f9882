/*
 * Construction from a rectangle sets type NETAO; CIoNetOutput supplies cloning and drawing.
 */
#include "diagram/blocks/io/io_net_ao.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CIoNetAo)

CIoNetAo::CIoNetAo(const CRect& rect) : CIoNetOutput(rect) { InitBlock(runfile::TypeCode::NETAO, 1); }

} // namespace dcs::diagram
