/*
 * Construction from a rectangle sets type NETDI; CIoNetInput supplies cloning and drawing.
 */
#include "diagram/blocks/io/io_net_di.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CIoNetDi)

CIoNetDi::CIoNetDi(const CRect& rect) : CIoNetInput(rect) { InitBlock(runfile::TypeCode::NETDI, 0); }

} // namespace dcs::diagram
