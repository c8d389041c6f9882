/*
 * Sets up the digital input terminal on a rectangle with the type code DGIN.
 */
#include "diagram/blocks/io/io_di.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CIoDi)

CIoDi::CIoDi(const CRect& rect) : CIoTerminal(rect) { InitBlock(runfile::TypeCode::DGIN, 0); }

} // namespace dcs::diagram
