/*
 * Draws a text-only face over the common rectangle; no pen or brush is selected, as just the font
 * is needed.
 */
#include "diagram/blocks/analog/control2_ib.h"

#include "diagram/blocks/analog/analog_face.h"
#include "diagram/blocks/common/block_face.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CControl2IB)

CControl2IB::CControl2IB(const CRect& rect) : CQvRect(rect) { InitBlock(runfile::TypeCode::IB2, 2); }

void CControl2IB::Draw(DrawContext& dc, const IDiagramView* view)
{
    CQvRect::Draw(dc, view);
    FaceDrawing f(dc, *this);
    dc.Save();
    f.Text(25, 42, 15, "2IB");
    // Eight inputs run from 7 to 77 in steps of 10; the outputs stand at 27 and 57.
    f.Texts(8, {{5, 7, "X"}, {5, 17, "BIAS"}, {5, 27, "YH"}, {5, 37, "YL"}, {5, 47, "TR1"}, {5, 57, "TR2"},
                {5, 67, "TS1"}, {5, 77, "TS2"}, {45, 27, "Y1"}, {45, 57, "Y2"}});
    DrawFaceLabel(dc, *this);
    dc.Restore();
}

} // namespace dcs::diagram
