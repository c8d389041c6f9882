// The geometry of the arranging commands, as plain functions on rectangles: the selection's
// bounding rectangle, the moves of alignment and equal spacing, the rectangles of equal size, and
// a group's member fractions.
#pragma once

#include "graphics/model/group.h"
#include "platform/draw/geometry.h"

#include <span>
#include <vector>

namespace dcs::graphics {

// The alignment commands.
enum class Align { Left, Right, Top, Bottom, HorizontalCentre, VerticalCentre };
enum class Spacing { Horizontal, Vertical };
enum class EqualSize { Width, Height, Both };

// The bounding rectangle of the rectangles; (1600, 1200, 0, 0) for none.
CRect SelectionBounds(std::span<const CRect> rects);

// How far each rectangle moves so that its edge or centre lines up with the reference's.
CPoint AlignOffset(Align how, const CRect& rect, const CRect& reference);

// The moves of equal spacing, one per rectangle in order: the first edge stays at the smallest
// edge of all, the last rectangle's edge at the edge of the one reaching furthest, and the others
// take equal steps between (integer division).
std::vector<CPoint> SpacingOffsets(Spacing how, std::span<const CRect> rects);

// The rectangle keeping its left and top with the reference's width, height or both.
CRect EqualSizeRect(EqualSize how, const CRect& rect, const CRect& reference);

// A member's fractions of the group rectangle (0 along an axis without extent).
MemberRect MemberFractions(const CRect& member, const CRect& group);

} // namespace dcs::graphics
