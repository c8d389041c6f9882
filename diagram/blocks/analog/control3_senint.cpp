/*
 * Draws a text-only face over the common rectangle, with Save and Restore keeping the font change
 * local.
 */
#include "diagram/blocks/analog/control3_senint.h"

#include "diagram/blocks/analog/analog_face.h"
#include "diagram/blocks/common/block_face.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CControl3Senint)

CControl3Senint::CControl3Senint(const CRect& rect) : CAnalogBlock(rect) { InitBlock(runfile::TypeCode::TRANS3, 2); }

void CControl3Senint::Draw(DrawContext& dc, const IDiagramView* view)
{
    CQvRect::Draw(dc, view);
    FaceDrawing f(dc, *this);
    dc.Save();
    f.Text(20, 23, 15, "3SI");
    // Three inputs and three outputs share the rows 11, 26 and 41, so the columns line up.
    f.Texts(10, {{5, 11, "PV1"}, {5, 26, "PV2"}, {5, 41, "PV3"}, {42, 11, "AO"}, {38, 26, "ALM"}, {35, 41, "MRE"}});
    DrawFaceLabel(dc, *this);
    dc.Restore();
}

} // namespace dcs::diagram
