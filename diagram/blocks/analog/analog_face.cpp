/*
 * Turns block coordinates into page coordinates through At and draws with the context it was
 * given. Pen, brush and font changes stay in that context, so callers bracket them with Save and
 * Restore.
 */
#include "diagram/blocks/analog/analog_face.h"

namespace dcs::diagram {

// Keeps a normalised copy of the rectangle, so a later move of the block is not seen; block and
// context must outlive this object.
FaceDrawing::FaceDrawing(DrawContext& dc, const CQvObj& block) : m_dc(dc), m_block(block), m_rect(block.m_rect.Normalized()) {}

void FaceDrawing::Line(int x1, int y1, int x2, int y2) { m_dc.Line(At(x1, y1), At(x2, y2)); }

void FaceDrawing::Polyline(std::initializer_list<std::pair<int, int>> points)
{
    std::vector<CPoint> p;
    for (const auto& [x, y] : points)
        p.push_back(At(x, y));
    m_dc.Polyline(p);
}

void FaceDrawing::Ellipse(int x1, int y1, int x2, int y2)
{
    // With left 100 and top 200, (26, 8)-(30, 12) becomes (126, 192)-(130, 188).
    const CPoint a = At(x1, y1), b = At(x2, y2);
    m_dc.Ellipse(CRect{a.x, a.y, b.x, b.y});
}

void FaceDrawing::Text(int x, int y, int height, const std::string& text)
{
    m_dc.SetFont("Arial", height);
    const CPoint p = At(x, y);
    m_dc.Text(p.x, p.y, text);
}

void FaceDrawing::Texts(int height, std::initializer_list<Label> labels)
{
    for (const Label& l : labels)
        Text(l.x, l.y, height, l.text);
}

void FaceDrawing::SelectBlockBrushAndPen()
{
    if (m_block.m_hasBrush)
        m_dc.SetBrush(m_block.m_brush);
    else
        m_dc.SetNullBrush();
    SelectBlockPen();
}

void FaceDrawing::SelectBlockPen()
{
    if (m_block.m_hasPen)
        m_dc.SetPen(m_block.m_pen);
    else
        m_dc.SetNullPen();
}

void FaceDrawing::SelectThinPen(bool dotted) { m_dc.SetPen(LogPen{dotted ? PS_DOT : PS_SOLID, {0, 0}, 0}); }

} // namespace dcs::diagram
