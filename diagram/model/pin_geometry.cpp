/*
 * Places a block's pins on its rectangle and tests whether a point lies close to one. The
 * orientation picks the edge: inputs sit on the left by default, on the right for 1, the top for 2
 * and the bottom for 3, with outputs on the opposite edge. The n pins divide an edge into n + 1
 * parts, and vertical positions count down from the top, which is the larger y. The Near tests
 * take their position along the edge from the attach points, so a change of attach spacing moves
 * both.
 */
#include "diagram/model/pin_geometry.h"

#include "diagram/model/qv_obj.h"

#include <cstdlib>

namespace dcs::diagram {

int VerticalDrawSpacing(const CRect& r, int n)
{
    // With no pins the divisor is still 1. Height 100 with 2 pins gives 33, reduced to 30, so the
    // pins are drawn 30 and 60 below the top.
    int s = r.Height() / (n + 1);
    return s - s % 5;
}

int VerticalAttachSpacing(const CRect& r, int n) { return r.Height() / (n + 1); }

double HorizontalDrawSpacing(const CRect& r, int n) { return static_cast<double>(r.Width()) / (n + 1); }

int HorizontalAttachSpacing(const CRect& r, int n) { return r.Width() / (n + 1); }

namespace {

int horizontalDrawX(const CRect& r, int n, int i)
{
    // The product is truncated, not the spacing, so rounding does not add up: at width 100 with 5
    // pins, pin 5 is drawn at 83, while its attach point lies at 5 * 16 = 80.
    return r.left + static_cast<int>(i * HorizontalDrawSpacing(r, n));
}

// Distance test on the axis across the pin window: at most 3 units.
bool within3(int a, int b) { return std::abs(a - b) < 4; }

} // namespace

CPoint InputDrawPoint(const CQvObj& b, int i)
{
    CRect r = b.m_rect.Normalized();
    int n = b.m_inputCount;
    switch (b.m_orientation) {
    case 1: return {r.right, r.top - i * VerticalDrawSpacing(r, n)};
    case 2: return {horizontalDrawX(r, n, i), r.top};
    case 3: return {horizontalDrawX(r, n, i), r.bottom};
    default: return {r.left, r.top - i * VerticalDrawSpacing(r, n)};
    }
}

CPoint OutputDrawPoint(const CQvObj& b, int i)
{
    CRect r = b.m_rect.Normalized();
    int n = b.m_outputCount;
    switch (b.m_orientation) {
    case 1: return {r.left, r.top - i * VerticalDrawSpacing(r, n)};
    case 2: return {horizontalDrawX(r, n, i), r.bottom};
    case 3: return {horizontalDrawX(r, n, i), r.top};
    default: return {r.right, r.top - i * VerticalDrawSpacing(r, n)};
    }
}

CPoint InputAttachPoint(const CQvObj& b, int i)
{
    CRect r = b.m_rect.Normalized();
    int n = b.m_inputCount;
    switch (b.m_orientation) {
    case 1: return {r.right - 4, r.top - i * VerticalAttachSpacing(r, n)};
    case 2: return {r.left + i * HorizontalAttachSpacing(r, n), r.top - 4};
    case 3: return {r.left + i * HorizontalAttachSpacing(r, n), r.bottom + 4};
    // Unlike orientation 1, this takes the drawing spacing, so the line meets the pin at the
    // height where it is drawn.
    default: return {r.left - 5, r.top - i * VerticalDrawSpacing(r, n)};
    }
}

CPoint OutputAttachPoint(const CQvObj& b, int i)
{
    CRect r = b.m_rect.Normalized();
    int n = b.m_outputCount;
    switch (b.m_orientation) {
    case 1: return {r.left, r.top - i * VerticalAttachSpacing(r, n)};
    case 2: return {r.left + i * HorizontalAttachSpacing(r, n), r.bottom};
    case 3: return {r.left + i * HorizontalAttachSpacing(r, n), r.top};
    default: return {r.right, r.top - i * VerticalDrawSpacing(r, n)};
    }
}

bool NearInput(const CQvObj& b, int i, CPoint p)
{
    // The window reaches 8 units inward from the block's edge, both ends excluded; the attach
    // point supplies only the position along the edge. For orientation 1 with right = 100, x from
    // 93 to 99 passes.
    CRect r = b.m_rect.Normalized();
    CPoint a = InputAttachPoint(b, i);
    switch (b.m_orientation) {
    case 1: return r.right - 8 < p.x && p.x < r.right && within3(p.y, a.y);
    case 2: return r.top - 8 < p.y && p.y < r.top && within3(p.x, a.x);
    case 3: return r.bottom < p.y && p.y < r.bottom + 8 && within3(p.x, a.x);
    default: return r.left < p.x && p.x < r.left + 8 && within3(p.y, a.y);
    }
}

bool NearOutput(const CQvObj& b, int i, CPoint p)
{
    CRect r = b.m_rect.Normalized();
    CPoint a = OutputAttachPoint(b, i);
    switch (b.m_orientation) {
    case 1: return r.left < p.x && p.x < r.left + 8 && within3(p.y, a.y);
    case 2: return r.bottom < p.y && p.y < r.bottom + 8 && within3(p.x, a.x);
    case 3: return r.top - 8 < p.y && p.y < r.top && within3(p.x, a.x);
    default: return r.right - 8 < p.x && p.x < r.right && within3(p.y, a.y);
    }
}

int InputKind(const CQvObj& block, int i)
{
    // Every nonzero word is reduced to 1, so callers can compare kinds directly.
    return i >= 1 && i - 1 < static_cast<int>(block.m_inputKinds.size())
               ? (block.m_inputKinds[static_cast<std::size_t>(i - 1)] != 0 ? 1 : 0)
               : 0;
}

int OutputKind(const CQvObj& block, int i)
{
    return i >= 1 && i - 1 < static_cast<int>(block.m_outputKinds.size())
               ? (block.m_outputKinds[static_cast<std::size_t>(i - 1)] != 0 ? 1 : 0)
               : 0;
}

} // namespace dcs::diagram
