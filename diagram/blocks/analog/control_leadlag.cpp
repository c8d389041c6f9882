/*
 * Draws the transfer function as a fraction over the common rectangle.
 */
#include "diagram/blocks/analog/control_leadlag.h"

#include "diagram/blocks/analog/analog_face.h"
#include "diagram/blocks/common/block_face.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CControlLeadlag)

CControlLeadlag::CControlLeadlag(const CRect& rect) : CAnalogBlock(rect) { InitBlock(runfile::TypeCode::LEADLEG, 2); }

void CControlLeadlag::Draw(DrawContext& dc, const IDiagramView* view)
{
    CQvRect::Draw(dc, view);
    FaceDrawing f(dc, *this);
    dc.Save();
    // Only the fraction bar needs a pen.
    f.SelectBlockPen();
    f.Line(19, 20, 42, 20);
    // The numerator, 10 high from 8, ends at 18, above the bar at 20; the denominator starts at
    // 22.
    f.Texts(10, {{19, 8, "1+T1s"}, {19, 22, "1+T2s"}});
    f.Texts(7, {{5, 17, "PV"}, {45, 17, "AO"}});
    DrawFaceLabel(dc, *this);
    dc.Restore();
}

} // namespace dcs::diagram
