/*
 * Construction from a rectangle sets type LDI; drawing goes to DrawPageConnector, shared with the
 * page connectors and other return points.
 */
#include "diagram/blocks/io/io_return_input.h"

#include "diagram/blocks/io/io_drawing.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CIoReturnInput)

CIoReturnInput::CIoReturnInput(const CRect& rect) : CAnalogBlock(rect) { InitBlock(runfile::TypeCode::LDI, 0); }

void CIoReturnInput::Draw(DrawContext& dc, const IDiagramView* view) { DrawPageConnector(*this, dc, view); }

} // namespace dcs::diagram
