/*
 * Construction from a rectangle sets type NETDO; CIoNetOutput supplies cloning and drawing.
 */
#include "diagram/blocks/io/io_net_do.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CIoNetDo)

CIoNetDo::CIoNetDo(const CRect& rect) : CIoNetOutput(rect) { InitBlock(runfile::TypeCode::NETDO, 1); }

} // namespace dcs::diagram
