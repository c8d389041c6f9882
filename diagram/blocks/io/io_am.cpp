/*
 * Sets up the numeric terminal on a rectangle with the type code IOAM.
 */
#include "diagram/blocks/io/io_am.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CIoAm)

CIoAm::CIoAm(const CRect& rect) : CIoTerminal(rect) { InitBlock(runfile::TypeCode::IOAM, 1); }

} // namespace dcs::diagram
