/*
 * Construction from a rectangle sets type RETURNAO; drawing goes to DrawPageConnector, shared with
 * the page connectors and other return points.
 */
#include "diagram/blocks/io/io_return_ao.h"

#include "diagram/blocks/io/io_drawing.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CIoReturnAO)

CIoReturnAO::CIoReturnAO(const CRect& rect) : CAnalogBlock(rect) { InitBlock(runfile::TypeCode::RETURNAO, 0); }

void CIoReturnAO::Draw(DrawContext& dc, const IDiagramView* view) { DrawPageConnector(*this, dc, view); }

} // namespace dcs::diagram
