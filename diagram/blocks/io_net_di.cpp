/*
 * Gives the station-to-station digital input its type code, 29.
 */
#include "diagram/blocks/io_net_di.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CIoNetDi)

CIoNetDi::CIoNetDi(const CRect& rect) : CIoNetInput(rect) { InitBlock(29, 0); }

} // namespace dcs::diagram
