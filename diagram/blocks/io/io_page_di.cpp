/*
 * Construction from a rectangle sets type PAGEDI; drawing goes to DrawPageConnector, which tells
 * the connectors apart itself.
 */
#include "diagram/blocks/io/io_page_di.h"

#include "diagram/blocks/io/io_drawing.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CIoPageDi)

CIoPageDi::CIoPageDi(const CRect& rect) : CAnalogBlock(rect) { InitBlock(runfile::TypeCode::PAGEDI, 3); }

void CIoPageDi::Draw(DrawContext& dc, const IDiagramView* view) { DrawPageConnector(*this, dc, view); }

} // namespace dcs::diagram
