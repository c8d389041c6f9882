/*
 * Stores the pure delay's two parameters and draws its face as e with a raised exponent, centred
 * in the symbol box.
 */
#include "diagram/blocks/logic/delay.h"

#include "diagram/blocks/common/block_face.h"
#include "diagram/blocks/logic/symbol_face.h"

#include <algorithm>

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CDelay)

CDelay::CDelay(const CRect& rect) : CKindBlock(rect) { InitBlock(runfile::TypeCode::DELAY, 2); }

void CDelay::ExchangeParams(CArchive& ar) { ar.ExchangeAll(m_delayTime, m_initialOutput); }

void CDelay::Draw(DrawContext& dc, const IDiagramView* view)
{
    CQvRect::Draw(dc, view);
    const SymbolBox s = SymbolBoxOf(*this);
    // e raised to minus the delay time, times s: "e" and "-5s".
    const std::string exponent = FormatG(-m_delayTime) + (m_delayTime != 0.0 ? "s" : "");
    dc.Save();
    dc.IntersectClipRect(CRect{s.L, s.T, s.R, s.B});
    dc.SetFont("Arial", 15);
    const int wE = dc.TextWidth("e"), hE = dc.TextHeight(), wX = dc.TextWidth(exponent);
    // Centres both parts as one line, at least 2 in from the left: a box 40 wide with 30 of text
    // gives 5, with 38 of text 2.
    const int d = std::max(2, (s.R - s.L - wX - wE) / 2);
    int a = (s.T - s.B - hE) / 2;
    if (a <= 1)
        a = 2;
    // y grows upwards, so the exponent, placed 4 higher than the e, reads as raised.
    dc.Text(s.L + d, s.T - a - 2, "e");
    dc.Text(s.L + d + wE, s.T - a + 2, exponent);
    dc.Restore();
    DrawFaceLabel(dc, *this);
}

} // namespace dcs::diagram
