/*
 * Construction from a rectangle sets type PAGEDO; drawing goes to DrawPageConnector, which the
 * input side uses as well.
 */
#include "diagram/blocks/io/io_page_do.h"

#include "diagram/blocks/io/io_drawing.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CIoPageDo)

CIoPageDo::CIoPageDo(const CRect& rect) : CAnalogBlock(rect) { InitBlock(runfile::TypeCode::PAGEDO, 3); }

void CIoPageDo::Draw(DrawContext& dc, const IDiagramView* view) { DrawPageConnector(*this, dc, view); }

} // namespace dcs::diagram
