/*
 * Stores the differentiator's three parameters and draws a centred S as its face.
 */
#include "diagram/blocks/logic/diff.h"

#include "diagram/blocks/common/block_face.h"
#include "diagram/blocks/logic/symbol_face.h"

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CDiff)

CDiff::CDiff(const CRect& rect) : CKindBlock(rect) { InitBlock(runfile::TypeCode::DIFF, 2); }

void CDiff::ExchangeParams(CArchive& ar) { ar.ExchangeAll(m_timeConstant, m_gain, m_initialOutput); }

void CDiff::Draw(DrawContext& dc, const IDiagramView* view)
{
    CQvRect::Draw(dc, view);
    const SymbolBox s = SymbolBoxOf(*this);
    dc.Save();
    dc.IntersectClipRect(CRect{s.L, s.T, s.R, s.B});
    dc.SetFont("Arial", 15);
    // Half the spare room on each axis, but never under 2: a box 40 wide and an S 10 wide give 15,
    // while a box no wider than the letter gives 2.
    int dx = (s.R - s.L - dc.TextWidth("S")) / 2;
    int dy = (s.T - s.B - dc.TextHeight()) / 2;
    if (dx <= 1)
        dx = 2;
    if (dy <= 1)
        dy = 2;
    dc.Text(s.L + dx, s.T - dy, "S");
    dc.Restore();
    DrawFaceLabel(dc, *this);
}

} // namespace dcs::diagram
