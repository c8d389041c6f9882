/*
 * Stores the integrator's coefficient and initial output, and draws its face as the fraction k
 * over s.
 */
#include "diagram/blocks/logic/integ.h"

#include "diagram/blocks/common/block_face.h"
#include "diagram/blocks/logic/symbol_face.h"

#include <algorithm>

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CInteg)

CInteg::CInteg(const CRect& rect) : CKindBlock(rect) { InitBlock(runfile::TypeCode::INTEG, 2); }

void CInteg::ExchangeParams(CArchive& ar) { ar.ExchangeAll(m_k, m_initialOutput); }

void CInteg::Draw(DrawContext& dc, const IDiagramView* view)
{
    CQvRect::Draw(dc, view);
    const SymbolBox s = SymbolBoxOf(*this);
    const std::string k = FormatG(m_k);
    dc.Save();
    dc.IntersectClipRect(CRect{s.L, s.T, s.R, s.B});
    dc.SetFont("Arial", 15);
    const int wK = dc.TextWidth(k), wS = dc.TextWidth("s"), h = dc.TextHeight();
    const int W = std::max(wK, wS);
    // Both lines fit only if twice the text height plus 2 is less than the box height; otherwise
    // the bar sits right under the first line.
    const int barY = h + h + 2 < s.T - s.B ? s.T + (s.B - s.T) / 2 : s.T - h - 1;
    const int left = s.L + (s.R - s.L - W) / 2;
    // A k wider than the box would start left of it: width 50 in a box of 30 gives left = s.L -
    // 10, so bar and k both start at s.L + 1 instead.
    const int barFrom = W > s.R - s.L ? s.L + 1 : left;
    if (barY > s.B)
        dc.Line({barFrom, barY}, {std::min(barFrom + W, s.R), barY});
    int kx = left + std::max(0, (wS - wK) / 2);
    if (kx < s.L)
        kx = s.L + 1;
    int ky = s.T + (s.B - s.T) / 2 + h;
    if (ky >= s.T)
        ky = s.T;
    dc.Text(kx, ky, k);
    dc.Text(left + std::max(0, (wK - wS) / 2), barY - 2, "s");
    dc.Restore();
    DrawFaceLabel(dc, *this);
}

} // namespace dcs::diagram
