/*
 * Measures, draws, stores and refits a one-line text annotation. Drawing and the dialog's OK share
 * one measuring helper, which selects the stored font into the given context and refreshes the
 * object's extent fields. Drawing centres the text on that fresh extent, while the dialog path
 * builds the new rectangle from it, so text and font must be assigned before measuring.
 */
#include "diagram/blocks/sources/text.h"

#include "diagram/model/block_kinds.h"
#include "diagram/model/diagram_view.h"
#include "platform/draw/draw_context.h"

#include <cstdint>

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CText)

namespace {

// The measured extent: width in the low and height in the high 16 bits of one word, each signed.
int extentHalf(int v) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(v & 0xFFFF)); }

void measureText(DrawContext& dc, const CText& t, int& w, int& h)
{
    dc.SetFont(DecodeFontRecord(t.m_font));
    w = extentHalf(dc.TextWidth(t.m_text));
    h = extentHalf(dc.TextHeight());
}

} // namespace

CText::CText(const CRect& rect) : CQvRect(rect) { InitBlock(kTextTypeCode, 3); }

void CText::SerializeParams(CArchive& ar)
{
    ar.Exchange(m_text);
    // Loading must consume exactly the 60 bytes that storing wrote, or the colour after them is
    // read from the wrong place.
    if (ar.IsStoring())
        ar.WriteBytes(m_font.data(), m_font.size());
    else
        ar.ReadBytes(m_font.data(), m_font.size());
    if (ar.IsStoring())
        ar.WriteDWord(m_colour);
    else
        m_colour = ar.ReadDWord();
}

void CText::Draw(DrawContext& dc, const IDiagramView*)
{
    dc.Save();
    if (m_hasBrush)
        dc.SetBrush(m_brush);
    else
        dc.SetNullBrush();
    if (m_hasPen)
        dc.SetPen(m_pen);
    else
        dc.SetNullPen();
    // Also selects the font that dc.Text draws with, so it must stay ahead of that call.
    measureText(dc, *this, m_textWidth, m_textHeight);
    dc.SetTextColor(m_colour);
    const CRect& r = m_rect;
    // Top is the larger y. With top 50, bottom 0 and height 10, the text starts at 50 - 20 = 30.
    dc.Text(r.left + (r.right - r.left - m_textWidth) / 2, r.top - (r.top - r.bottom - m_textHeight) / 2, m_text);
    dc.Restore();
}

void CText::TakeDialogValues(const std::string& text, const FontRecord& font, Color colour, DrawContext& screen,
                             IDiagramView* view)
{
    m_text = text;
    m_font = font;
    m_colour = colour;
    // m_rect still holds the old edges here; once replaced below, the area being left is no longer
    // known.
    if (view)
        view->InvalidateObject(*this);
    screen.Save();
    measureText(screen, *this, m_textWidth, m_textHeight);
    screen.Restore();
    const CRect fitted = FitRectToText(m_rect, m_textWidth, m_textHeight);
    m_rect = {SnapToFive(fitted.left), SnapToFive(fitted.top), SnapToFive(fitted.right), SnapToFive(fitted.bottom)};
    CQvObj::EditProperties(view);
}

CRect FitRectToText(const CRect& rect, int w, int h)
{
    const int cx = rect.left + (rect.right - rect.left) / 2;
    const int cy = rect.top - (rect.top - rect.bottom) / 2;
    // Halving truncates: with cx 50 and w 41 the edges are 25 and 75, one unit less than 41 + 10.
    return {cx - w / 2 - 5, cy + h / 2 + 5, cx + w / 2 + 5, cy - h / 2 - 5};
}

int SnapToFive(int v)
{
    const int e = v % 5; // carries the sign of v
    if (e >= 3)
        return v - e + 5;
    // -13 leaves -3 and becomes -15, mirroring 13 to 15; -12 leaves -2 and falls through to -10.
    if (e <= -3)
        return v - e - 5;
    return v - e;
}

} // namespace dcs::diagram
