// The 3D shape sheet's preview and button pictures.
#include "graphics/model/shape_preview.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace dcs::graphics {

namespace {

// Paints shaded solids as series of one-colour strokes, a new pen for each arc, ellipse or line.
// The preview picks a helper by kind, and the helper lowers the base colour's intensity with the
// distance of a stroke from the one the light falls on. The buttons use fixed geometry and a
// blue-white ramp instead of base colour and light. Both entry points save the context first and
// restore it last, so the pens set here do not remain with the caller.
void Pen(DrawContext& dc, Color c) { dc.SetPen(LogPen{PS_SOLID, {2, 2}, c}); }

// The caller must pass m above 0. A component of 255 at 50 of 100 gives 127; a component of 200 at
// f = -1 wraps to 4294967096, and after division by 100 its low byte is 38.
std::uint32_t Part(std::uint32_t component, int f, int m)
{
    const auto product = static_cast<std::uint32_t>(static_cast<std::int64_t>(component) * f);
    return (product / static_cast<std::uint32_t>(m)) & 0xFF;
}

// The blue-white ramp of the buttons: white in the middle, blue at the edges.
Color Ramp(int i, int width)
{
    if (width <= 0)
        return Rgb(0, 0, 255);
    // For width 60, i = 30 gives 255, which is white, and i = 0 gives 127, a half-strength blue.
    const auto v = static_cast<std::uint32_t>((width - std::abs(i - width / 2)) * 255 / width) & 0xFF;
    return Rgb(static_cast<int>(v), static_cast<int>(v), 255);
}

void QuarterDomes(DrawContext& dc, int W, int H, int kind, Color base, int L)
{
    const int e = 3 * W / 4;
    // p is the ring that gets the full base colour. With W = 100 and L = 25 it is 56 for kinds 1
    // and 4 but 18 for kinds 2 and 3, whose rings start from the opposite side.
    const int p = kind == 1 || kind == 4 ? ((100 - L) * W * 3 / 4) / 100 : (L * W * 3 / 4) / 100;
    for (int i = 3; i < 3 * H / 4; ++i) {
        const int c = W - i;
        Pen(dc, PreviewShade(base, e - std::abs(i - p), e));
        // The bounding boxes reach outside the area: the ellipses are centred near the bottom
        // left, bottom right, top right and top left corner for kinds 1 to 4, and the start and
        // end points keep the quarter that lies inside.
        switch (kind) {
        case 1: dc.Arc({i - W, i, c - 3, 2 * H - i}, {c, H - 4}, {3, i}); break;
        case 2: dc.Arc({i, i, 2 * W - i - 3, 2 * H - i}, {W - 4, i}, {i, H - 4}); break;
        case 3: dc.Arc({i, i - H - 3, 2 * W - i, H - i}, {i + 5, 2}, {W - 2, H - i - 5}); break;
        default: dc.Arc({i - W, i - H - 3, c, H - i}, {2, H - i}, {c, 2}); break;
        }
    }
}

void Cylinders(DrawContext& dc, int W, int H, int kind, Color base, int L)
{
    for (int d = 5; d < H - 5; ++d) {
        Pen(dc, PreviewShade(base, W - std::abs(d - L * W / 100), W));
        if (kind == 5)
            dc.Line({3, d}, {W - 5, d});
        else
            dc.Line({d, 3}, {d, W - 5});
    }
}

void Balls(DrawContext& dc, int W, int H, int kind, Color base, int L)
{
    for (int j = 2; j < H / 2; ++j) {
        const int k = W - 3 - j;
        // The light counts inward from the edge in reverse: with W = 100, L = 60 puts the
        // brightest ring at j = 40, near the middle, and a larger L moves it outward.
        Pen(dc, PreviewShade(base, W - std::abs(j - (100 - L) * W / 100), W));
        if (kind == 7)
            dc.Ellipse({j, j, k, k + H - W});
        else
            dc.Ellipse({j, 3, k + 3, H - 3});
    }
}

void Wedges(DrawContext& dc, int W, int H, int kind, Color base, int L, int S, Color background)
{
    const int s = std::min(W, H);
    dc.FillRect({0, 0, s - 3, s - 3}, background);
    for (int i = kind == 10 ? 3 : 0; i < s - 3; ++i) {
        Pen(dc, PreviewShade(base, s - std::abs(i - L * s / 100), s));
        // q is the narrowed end of the line. S = 100 gives q = i, a full square; S = 0 gives s / 2
        // for every i, so the lines meet in one point; S = 50 with s = 100 runs from 25 upward at
        // half the pace.
        const int q = S * i / 100 + (100 - S) * s / 200;
        switch (kind) {
        case 9: dc.Line({3, i}, {s - 6, q}); break;
        case 10: dc.Line({3, q}, {s - 6, i}); break;
        case 11: dc.Line({i, 3}, {q, s - 6}); break;
        default: dc.Line({q, 3}, {i, s - 6}); break;
        }
    }
}

} // namespace

Color PreviewShade(Color base, int f, int m)
{
    // Keeps the division in Part from meeting a zero divisor.
    if (m <= 0)
        return 0;
    return Part(base & 0xFF, f, m) | (Part((base >> 8) & 0xFF, f, m) << 8) | (Part((base >> 16) & 0xFF, f, m) << 16);
}

void Draw3DPreview(DrawContext& dc, int W, int H, int kind, Color base, int light, int shape, Color background)
{
    dc.Save();
    dc.SetNullBrush();
    if (kind >= 1 && kind <= 4)
        QuarterDomes(dc, W, H, kind, base, light);
    else if (kind == 5 || kind == 6)
        Cylinders(dc, W, H, kind, base, light);
    else if (kind == 7 || kind == 8)
        Balls(dc, W, H, kind, base, light);
    else if (kind >= 9 && kind <= 12)
        Wedges(dc, W, H, kind, base, light, shape, background);
    dc.Restore();
}

void Draw3DButton(DrawContext& dc, int W, int H, int index)
{
    dc.Save();
    dc.SetNullBrush();
    switch (index) {
    case 0:
    case 1:
    case 2:
    case 3:
        // The condition agrees with the loop bounds: H = 26 draws the single ring i = 5, and
        // smaller heights draw none.
        if (H - 20 > 5) {
            for (int i = 5; i <= H - 21; ++i) {
                Pen(dc, Ramp(i, W));
                if (index == 0) {
                    const int m = W - 5 - (i - 5);
                    dc.Arc({i - W, i, m, m + 2 * H - W}, {m, H - 4}, {3, i});
                } else if (index == 1) {
                    const int m = 2 * W - 5 - (i - 5);
                    dc.Arc({i, i, m, m + 2 * H - 2 * W}, {W - 4, i}, {i, H - 4});
                } else if (index == 2) {
                    const int n = H - 5 - (i - 5);
                    dc.Arc({i, i - H, n + 2 * W - H, n}, {i + 5, 2}, {W - 2, n - 5});
                } else {
                    const int m = W - 5 - (i - 5);
                    dc.Arc({i - W, i - H, m, m + H - W}, {2, m + H - W}, {m, 2});
                }
            }
        }
        break;
    case 4:
    case 5:
        if (H - 5 > 5) {
            for (int i = 5; i <= H - 6; ++i) {
                Pen(dc, Ramp(i, W));
                if (index == 4)
                    dc.Line({3, i}, {W - 5, i});
                else
                    dc.Line({i, 3}, {i, W - 5});
            }
        }
        break;
    case 6:
    case 7:
        if (H / 2 > 2) {
            for (int l = 2; l <= H / 2 - 1; ++l) {
                Pen(dc, Ramp(l, W));
                if (index == 6) {
                    const int r = W - 5 - (l - 2);
                    dc.Ellipse({l, l, r, r + H - W});
                } else {
                    dc.Ellipse({l, 3, W - 2 - (l - 2), H - 3});
                }
            }
        }
        break;
    case 8:
    case 9:
    case 10:
    case 11:
        if (H - 2 > 2) {
            for (int i = 2; i <= H - 3; ++i) {
                Pen(dc, Ramp(i, W));
                // H / 4 + i / 2 halves the far side around the middle, the same shape the
                // preview's wedges have at a shape position of 50.
                if (index == 8)
                    dc.Line({2, i}, {W - 4, H / 4 + i / 2});
                else if (index == 9)
                    dc.Line({2, H / 4 + i / 2}, {W - 4, i});
                else if (index == 10)
                    dc.Line({i, 2}, {W / 4 + i / 2, H - 4});
                else
                    dc.Line({W / 4 + i / 2, 2}, {i, H - 4});
            }
        }
        break;
    default: break;
    }
    dc.Restore();
}

} // namespace dcs::graphics
