/*
 * Constructs the time terminal; storage, run record and face come from CIoTerminal.
 */
#include "diagram/blocks/io/io_tm.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CIoTm)

CIoTm::CIoTm(const CRect& rect) : CIoTerminal(rect) { InitBlock(runfile::TypeCode::IOTM, 1); }

} // namespace dcs::diagram
