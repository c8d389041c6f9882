/*
 * Draws a text-only face over the common rectangle, with Save and Restore keeping the font change
 * local.
 */
#include "diagram/blocks/analog/control2_senint.h"

#include "diagram/blocks/analog/analog_face.h"
#include "diagram/blocks/common/block_face.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CControl2Senint)

CControl2Senint::CControl2Senint(const CRect& rect) : CAnalogBlock(rect) { InitBlock(runfile::TypeCode::TRANS2, 2); }

void CControl2Senint::Draw(DrawContext& dc, const IDiagramView* view)
{
    CQvRect::Draw(dc, view);
    FaceDrawing f(dc, *this);
    dc.Save();
    f.Text(15, 23, 15, "2SI");
    // The inputs at 16 and 36 stand evenly about 26, the row of the middle output.
    f.Texts(10, {{5, 16, "PV1"}, {5, 36, "PV2"}, {42, 11, "AO"}, {38, 26, "ALM"}, {35, 41, "MRE"}});
    DrawFaceLabel(dc, *this);
    dc.Restore();
}

} // namespace dcs::diagram
