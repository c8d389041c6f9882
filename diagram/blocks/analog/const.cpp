/*
 * Shows the constant K as a centred, clipped number on the block's face.
 */
#include "diagram/blocks/analog/const.h"

#include "diagram/blocks/analog/analog_face.h"
#include "diagram/blocks/common/block_face.h"

#include <algorithm>
#include <cstdio>

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CConst)

CConst::CConst(const CRect& rect) : CAnalogBlock(rect)
{
    InitBlock(runfile::TypeCode::CONST, 1);
    // Set after InitBlock, so this name is the one that stands.
    m_kindName = "常系数模块";
}

void CConst::Draw(DrawContext& dc, const IDiagramView* view)
{
    CQvRect::Draw(dc, view);
    const CRect r = m_rect.Normalized();
    dc.Save();
    dc.SetFont("Arial", 15);
    char text[64];
    // Very large values are cut to 63 characters.
    std::snprintf(text, sizeof text, "%.2f", m_k);
    // Measured after SetFont, since the size depends on the font.
    const int w = dc.TextWidth(text), h = dc.TextHeight();
    // The inner rectangle (l + 4, t - 4)-(r - 6, b + 6); the value centred in it, at least 2 in.
    const int dx = std::max(2, ((r.right - 6) - w - (r.left + 4)) / 2);
    // With top 200, bottom 160 and height 16, dy is (196 - 16 - 166) / 2 = 7.
    const int dy = std::max(2, ((r.top - 4) - h - (r.bottom + 6)) / 2);
    // The inner pair confines the clipping to the number, leaving the label unclipped.
    dc.Save();
    dc.IntersectClipRect(CRect{r.left + 4, r.top - 4, r.right - 6, r.bottom + 6});
    dc.Text(r.left + 4 + dx, r.top - 4 - dy, text);
    dc.Restore();
    DrawFaceLabel(dc, *this);
    dc.Restore();
}

} // namespace dcs::diagram
