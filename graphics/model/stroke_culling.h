// What a drawing of many strokes (the shaded figures and fills, a stroke per unit of their depth)
// can leave out: the strokes that cannot reach the clipping in force. A picture drawn again within
// strips of it (the areas given back under displays) needs the few that cross a strip.
#pragma once

#include "platform/draw/draw_context.h"

#include <optional>
#include <vector>

namespace dcs::graphics {

// A stroke is left out only where its pen, with a device pixel to spare on every side, cannot reach
// any rectangle of the clipping; without a clipping every stroke is drawn.
class StrokeCulling {
public:
    StrokeCulling(const DrawContext& dc, int penWidth);

    // The line from `a` to `b`.
    bool LineShows(const CPoint& a, const CPoint& b) const;
    // The quarter arc of the ellipse inscribed in `box` that lies in `quarter` (the quarter of the
    // box it runs through): where a rectangle of the clipping meets that quarter and does not lie
    // wholly within the ellipse, clear of its outline.
    bool ArcShows(const CRect& box, const CRect& quarter) const;
    // The ellipse inscribed in `box`, filled with the brush in force: where a rectangle of the
    // clipping meets the box.
    bool EllipseShows(const CRect& box) const;
    // Whether all of the clipping lies within the ellipse inscribed in `box`, clear of its outline:
    // there the ellipse's fill covers all that can show, and of nested filled ellipses drawn from
    // the outside in, those outside the innermost such one can be left out.
    bool Encloses(const CRect& box) const;

private:
    template <class Test>
    bool Any(Test test) const;
    bool Meets(const CRect& r, const CRect& clip) const;
    bool Inside(const CRect& box, const CRect& clip) const;

    std::optional<std::vector<CRect>> m_clips;
    double m_margin = 0;
};

} // namespace dcs::graphics
