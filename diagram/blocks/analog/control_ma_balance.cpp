/*
 * Draws a tall text-only face over the common rectangle, building the numbered input labels in a
 * loop.
 */
#include "diagram/blocks/analog/control_ma_balance.h"

#include "diagram/blocks/analog/analog_face.h"
#include "diagram/blocks/common/block_face.h"

#include <string>

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CControlMABalance)

CControlMABalance::CControlMABalance(const CRect& rect) : CAnalogBlock(rect) { InitBlock(runfile::TypeCode::BALANCE, 2); }

void CControlMABalance::Draw(DrawContext& dc, const IDiagramView* view)
{
    CQvRect::Draw(dc, view);
    FaceDrawing f(dc, *this);
    dc.Save();
    f.Text(25, 82, 15, "8IB");
    f.Text(5, 7, 8, "AI");
    // One pass places both labels of a channel: TR1 to TR8 at 17 to 87, then TS1 to TS8 at 97 to
    // 167, continuing the column.
    for (int k = 1; k <= 8; ++k) {
        f.Text(5, 7 + 10 * k, 8, "TR" + std::to_string(k));
        f.Text(5, 87 + 10 * k, 8, "TS" + std::to_string(k));
    }
    f.Texts(8, {{45, 57, "AO"}, {45, 117, "DO"}});
    DrawFaceLabel(dc, *this);
    dc.Restore();
}

} // namespace dcs::diagram
