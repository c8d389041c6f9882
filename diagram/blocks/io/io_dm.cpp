/*
 * Sets up the logic terminal on a rectangle with the type code IODM.
 */
#include "diagram/blocks/io/io_dm.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CIoDm)

CIoDm::CIoDm(const CRect& rect) : CIoTerminal(rect) { InitBlock(runfile::TypeCode::IODM, 1); }

} // namespace dcs::diagram
