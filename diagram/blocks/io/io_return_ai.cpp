/*
 * Construction from a rectangle sets type RETURNAI; drawing goes to DrawPageConnector, shared with
 * the page connectors and other return points.
 */
#include "diagram/blocks/io/io_return_ai.h"

#include "diagram/blocks/io/io_drawing.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CIoReturnAI)

CIoReturnAI::CIoReturnAI(const CRect& rect) : CAnalogBlock(rect) { InitBlock(runfile::TypeCode::RETURNAI, 0); }

void CIoReturnAI::Draw(DrawContext& dc, const IDiagramView* view) { DrawPageConnector(*this, dc, view); }

} // namespace dcs::diagram
