// The geometry of the arranging commands.
#include "graphic_editor/doc/arrange.h"

#include "graphics/model/picture_geometry.h"

#include <algorithm>
#include <limits>

namespace dcs::graphics {

// Computes where rectangles should go and moves nothing itself: the functions return bounds,
// offsets, new rectangles or fractions for the caller to apply, and keep no state. The bounds
// start inverted, so the first rectangle pulls in the edges: {10,20,50,60} and {30,5,80,40} give
// {10,5,80,60}. The start values also limit the result, with left at most 1600 and right at least
// 0.
CRect SelectionBounds(std::span<const CRect> rects)
{
    CRect b{1600, 1200, 0, 0};
    for (const CRect& r : rects) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

CPoint AlignOffset(Align how, const CRect& r, const CRect& ref)
{
    // Each centre is rounded before the subtraction: a reference of 0 to 100 and a rectangle of 10
    // to 31 give 50 - 20 = 30.
    const auto centre = [](int a, int b) { return a + (b - a) / 2; };
    switch (how) {
    case Align::Left: return {ref.left - r.left, 0};
    case Align::Right: return {ref.right - r.right, 0};
    case Align::Top: return {0, ref.top - r.top};
    case Align::Bottom: return {0, ref.bottom - r.bottom};
    case Align::HorizontalCentre: return {centre(ref.left, ref.right) - centre(r.left, r.right), 0};
    case Align::VerticalCentre: return {0, centre(ref.top, ref.bottom) - centre(r.top, r.bottom)};
    }
    return {};
}

std::vector<CPoint> SpacingOffsets(Spacing how, std::span<const CRect> rects)
{
    std::vector<CPoint> moves(rects.size());
    // Keeps an empty span away from rects[0] and a single rectangle away from a division by zero.
    if (rects.size() < 2)
        return moves;
    const bool horizontal = how == Spacing::Horizontal;
    const auto lead = [&](const CRect& r) { return horizontal ? r.left : r.top; };
    const auto trail = [&](const CRect& r) { return horizontal ? r.right : r.bottom; };
    int start = std::numeric_limits<int>::max();
    const CRect* furthest = &rects[0];
    for (const CRect& r : rects) {
        start = std::min(start, lead(r));
        if (trail(r) > trail(*furthest))
            furthest = &r;
    }
    // Lefts 0, 30, 100 give step 50 and moves 0, +20, 0 if the third reaches furthest. Slots
    // follow the span's order, not the positions.
    const int step = (lead(*furthest) - start) / static_cast<int>(rects.size() - 1);
    for (std::size_t k = 0; k < rects.size(); ++k) {
        const int delta = start + static_cast<int>(k) * step - lead(rects[k]);
        moves[k] = horizontal ? CPoint{delta, 0} : CPoint{0, delta};
    }
    return moves;
}

CRect EqualSizeRect(EqualSize how, const CRect& r, const CRect& ref)
{
    CRect out = r;
    // Both passes this test and the next, so it changes both sides.
    if (how != EqualSize::Height)
        out.right = r.left + RectWidth(ref);
    if (how != EqualSize::Width)
        out.bottom = r.top + RectHeight(ref);
    return out;
}

MemberRect MemberFractions(const CRect& m, const CRect& g)
{
    const int w = RectWidth(g), h = RectHeight(g);
    return {FractionOf(m.left, g.left, w), FractionOf(m.top, g.top, h), FractionOf(m.right, g.left, w),
            FractionOf(m.bottom, g.top, h)};
}

} // namespace dcs::graphics
