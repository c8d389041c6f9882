/*
 * Gives the page-to-page analog output its type code, 32.
 */
#include "diagram/blocks/io_output.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CIoOutput)

CIoOutput::CIoOutput(const CRect& rect) : CQvRect(rect) { InitBlock(32, 1); }

} // namespace dcs::diagram
