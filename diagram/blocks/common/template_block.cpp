// The face frame of the block template.
#include "diagram/blocks/common/template_block.h"

#include "platform/draw/draw_context.h"

#include <vector>

namespace dcs::diagram {

// Normalizing first makes top the larger y, which At relies on when it subtracts a depth: with top
// 30, a depth of 10 lands at y = 20.
BlockFace::BlockFace(DrawContext& dc, const CRect& rect) : m_dc(dc), m_rect(rect.Normalized()) {}

void BlockFace::Lines(std::initializer_list<FaceOffset> points) const
{
    std::vector<CPoint> at;
    at.reserve(points.size());
    for (FaceOffset o : points)
        at.push_back(At(o));
    m_dc.Polyline(at);
}

void BlockFace::Text(int height, FaceOffset at, const std::string& text) const
{
    const CPoint p = At(at);
    m_dc.SetFont("Arial", height);
    m_dc.Text(p.x, p.y, text);
}

void CTemplateBlock::Draw(DrawContext& dc, const IDiagramView* view)
{
    CQvRect::Draw(dc, view);
    dc.Save();
    if (m_hasBrush)
        dc.SetBrush(m_brush);
    else
        dc.SetNullBrush();
    if (m_hasPen)
        dc.SetPen(m_pen);
    else
        dc.SetNullPen();
    const BlockFace face(dc, m_rect);
    DrawFace(face);

    // The face may have left another font height selected, so the caption font is set before the
    // width is measured.
    dc.SetFont("Arial", CaptionHeight());
    if (m_label.empty()) { // an empty caption writes nothing
        dc.Restore();
        return;
    }
    const int w = dc.TextWidth(m_label);
    const int L = face.Left(), R = face.Right();
    // With L = 10, R = 50 and w = 18, FullWidth gives 10 + 22 / 2 = 21 and BetweenInsets gives 14
    // + 12 / 2 = 20.
    const int x = CaptionPlace() == CaptionCentring::FullWidth ? L + (R - L - w) / 2
                                                                : (L + 4) + ((R - 6) - w - (L + 4)) / 2;
    dc.Text(x, CaptionTop(dc, *this), m_label);
    dc.Restore();
}

} // namespace dcs::diagram
