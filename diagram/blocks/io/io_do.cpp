/*
 * Sets up the digital output terminal on a rectangle with the type code DGOP.
 */
#include "diagram/blocks/io/io_do.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CIoDo)

CIoDo::CIoDo(const CRect& rect) : CIoTerminal(rect) { InitBlock(runfile::TypeCode::DGOP, 1); }

} // namespace dcs::diagram
