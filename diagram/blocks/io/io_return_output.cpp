/*
 * Gives the return output type code LDO at construction and draws it with the shared page
 * connector routine instead of the common face.
 */
#include "diagram/blocks/io/io_return_output.h"

#include "diagram/blocks/io/io_drawing.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CIoReturnOutput)

CIoReturnOutput::CIoReturnOutput(const CRect& rect) : CAnalogBlock(rect) { InitBlock(runfile::TypeCode::LDO, 1); }

void CIoReturnOutput::Draw(DrawContext& dc, const IDiagramView* view) { DrawPageConnector(*this, dc, view); }

} // namespace dcs::diagram
