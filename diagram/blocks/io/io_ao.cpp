/*
 * Sets up the analog output terminal on a rectangle with the type code ANOP.
 */
#include "diagram/blocks/io/io_ao.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CIoAo)

CIoAo::CIoAo(const CRect& rect) : CIoTerminal(rect) { InitBlock(runfile::TypeCode::ANOP, 1); }

} // namespace dcs::diagram
