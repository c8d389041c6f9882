/*
 * Only construction from a rectangle runs InitBlock here, giving type PAGEAI; drawing goes to the
 * shared DrawPageConnector.
 */
#include "diagram/blocks/io/io_input.h"

#include "diagram/blocks/io/io_drawing.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CIoInput)

CIoInput::CIoInput(const CRect& rect) : CAnalogBlock(rect) { InitBlock(runfile::TypeCode::PAGEAI, 3); }

void CIoInput::Draw(DrawContext& dc, const IDiagramView* view) { DrawPageConnector(*this, dc, view); }

} // namespace dcs::diagram
