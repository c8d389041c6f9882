// The strokes of a many-stroke drawing that can reach the clipping in force.
#include "graphics/model/stroke_culling.h"

#include "graphics/model/picture_geometry.h"

#include <algorithm>
#include <utility>

namespace dcs::graphics {

// Tells which strokes of a drawing the clipping hides. The constructor copies the clip rectangles
// and derives a margin from the pen, and the tests then compare each stroke's box with those
// rectangles, allowing for the margin. Without a clipping m_clips stays empty and every stroke
// shows. An object holds good only for the clipping, scale and pen width it was built with.
StrokeCulling::StrokeCulling(const DrawContext& dc, int penWidth)
{
    std::optional<std::vector<CRect>> clips = dc.ClipRects();
    if (!clips)
        return;
    for (CRect& c : *clips)
        c = NormalizeRect(c);
    m_clips = std::move(clips);
    const PixelExtent pixel = dc.LogicalPixel();
    const double unit = std::max({pixel.x, pixel.y, 1e-9});
    // With penWidth 2, PenPixels giving 2 and a pixel of one unit, this is max(2, 3) + 1 = 4.
    m_margin = std::max(static_cast<double>(penWidth), (dc.PenPixels(penWidth) / 2.0 + 2.0) * unit) + 1.0;
}

template <class Test>
bool StrokeCulling::Any(Test test) const
{
    return !m_clips || std::any_of(m_clips->begin(), m_clips->end(), test);
}

bool StrokeCulling::LineShows(const CPoint& a, const CPoint& b) const
{
    const CRect r = NormalizeRect(CRect{a.x, a.y, b.x, b.y});
    return Any([&](const CRect& clip) { return Meets(r, clip); });
}

bool StrokeCulling::ArcShows(const CRect& box, const CRect& quarter) const
{
    const CRect q = NormalizeRect(quarter);
    return Any([&](const CRect& clip) { return Meets(q, clip) && !Inside(box, clip); });
}

bool StrokeCulling::EllipseShows(const CRect& box) const
{
    const CRect b = NormalizeRect(box);
    return Any([&](const CRect& clip) { return Meets(b, clip); });
}

bool StrokeCulling::Encloses(const CRect& box) const
{
    // Every clip rectangle must be enclosed, where the other tests need just one to match. No
    // clipping gives false, as nothing then bounds what can show.
    return m_clips && std::all_of(m_clips->begin(), m_clips->end(), [&](const CRect& clip) { return Inside(box, clip); });
}

bool StrokeCulling::Meets(const CRect& r, const CRect& clip) const
{
    return r.left - m_margin <= clip.right && r.right + m_margin >= clip.left && r.top - m_margin <= clip.bottom &&
           r.bottom + m_margin >= clip.top;
}

// Whether `clip` lies within the ellipse inscribed in `box`, a margin clear of its outline.
bool StrokeCulling::Inside(const CRect& box, const CRect& clip) const
{
    const CRect b = NormalizeRect(box);
    const double left = b.left, top = b.top, right = b.right, bottom = b.bottom;
    const double cx = (left + right) / 2, cy = (top + bottom) / 2;
    const double rx = (right - left) / 2 - m_margin, ry = (bottom - top) / 2 - m_margin;
    // An ellipse no larger than the margin encloses nothing; returning here also keeps the
    // divisions below away from zero.
    if (rx <= 0 || ry <= 0)
        return false;
    const auto inside = [&](double x, double y) {
        const double u = (x - cx) / rx, v = (y - cy) / ry;
        return u * u + v * v < 1.0;
    };
    // Testing the corners is enough: an ellipse is convex, so it holds the whole rectangle once it
    // holds all four.
    return inside(clip.left, clip.top) && inside(clip.right, clip.top) && inside(clip.left, clip.bottom) &&
           inside(clip.right, clip.bottom);
}

} // namespace dcs::graphics
