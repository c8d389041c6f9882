/*
 * Construction from a rectangle sets type NETAI; CIoNetInput supplies cloning and drawing.
 */
#include "diagram/blocks/io/io_net_ai.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CIoNetAi)

CIoNetAi::CIoNetAi(const CRect& rect) : CIoNetInput(rect) { InitBlock(runfile::TypeCode::NETAI, 0); }

} // namespace dcs::diagram
