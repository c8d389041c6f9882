/*
 * Construction from a rectangle sets type PAGEAO; drawing goes to DrawPageConnector, which the
 * input side uses as well.
 */
#include "diagram/blocks/io/io_output.h"

#include "diagram/blocks/io/io_drawing.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CIoOutput)

CIoOutput::CIoOutput(const CRect& rect) : CAnalogBlock(rect) { InitBlock(runfile::TypeCode::PAGEAO, 3); }

void CIoOutput::Draw(DrawContext& dc, const IDiagramView* view) { DrawPageConnector(*this, dc, view); }

} // namespace dcs::diagram
