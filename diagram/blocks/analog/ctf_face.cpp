/*
 * Draws the fraction faces of the two transfer function blocks in an inset of the block rectangle.
 * For the first, the coefficient texts are parsed, turned into one line of text per polynomial
 * with the places of the powers noted, measured and set around a bar; the small power digits come
 * last. The second has fixed letters and varies only with the order. Coordinates grow upwards, so
 * top exceeds bottom and moving down subtracts.
 */
#include "diagram/blocks/analog/ctf_face.h"

#include "diagram/blocks/common/dialog_checks.h"
#include "diagram/blocks/common/parse_number_list.h"
#include "diagram/model/qv_rect.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace dcs::diagram {

namespace {

std::string FormatG(double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Parses into a buffer of full capacity and then cuts it to the count found, so the vector's size
// is the number of coefficients.
std::vector<double> ReadList(const std::string& text)
{
    std::vector<double> values(kCtf1ListCapacity);
    int count = 0;
    ParseNumberList(text, values, count);
    values.resize(static_cast<std::size_t>(std::max(count, 0)));
    return values;
}

// One line of the fraction: its text and, per term, where its power stands (none for a term
// without text).
struct FaceLine {
    std::string text;
    std::vector<std::optional<int>> powerAt;
};

// Terms from the highest power down: a coefficient of exactly 0 gives nothing; the sign; the
// magnitude, left out for 1 and -1 before an s; "s"; room for the power's digits.
FaceLine BuildLine(DrawContext& dc, const std::vector<double>& c)
{
    // Widths are measured in the font selected at the time, so the caller must set the large font
    // first. Coefficients 1, 0, -1 give "s  -1", with the power 2 placed right after the s.
    FaceLine line;
    const int m = static_cast<int>(c.size());
    for (int i = 0; i < m; ++i) {
        const int p = m - 1 - i;
        const double v = c[static_cast<std::size_t>(i)];
        if (v == 0.0) {
            // The empty entry keeps powerAt in step with the coefficients, since the drawing loops
            // derive the power from the index.
            line.powerAt.push_back(std::nullopt);
            continue;
        }
        if (i > 0)
            line.text += v > 0 ? "+" : "-";
        else if (v < 0)
            line.text += "-";
        if (!(p > 0 && (v == 1.0 || v == -1.0)))
            line.text += FormatG(v < 0 ? -v : v);
        if (p > 0)
            line.text += "s";
        // Measured before the blanks are added, so the digits land in the gap they leave.
        line.powerAt.push_back(dc.TextWidth(line.text));
        if (p >= 2)
            line.text += "  ";
        if (p > 9)
            line.text += " ";
    }
    return line;
}

} // namespace

void DrawCtf1Face(DrawContext& dc, const CQvObj& block, const std::string& denominatorText,
                  const std::string& numeratorText, double gain)
{
    const CRect r = block.m_rect.Normalized();
    const int x0 = r.left + 4, x1 = r.right - 6, yt = r.top - 4, yb = r.bottom + 6;
    const CRect clip{x0, yt, x1, yb};
    dc.Save();
    if (block.m_hasBrush) dc.SetBrush(block.m_brush); else dc.SetNullBrush();
    if (block.m_hasPen) dc.SetPen(block.m_pen); else dc.SetNullPen();
    const std::vector<double> a = ReadList(denominatorText), b = ReadList(numeratorText);
    const int n = static_cast<int>(a.size()), m = static_cast<int>(b.size());
    const std::string gainText = FormatG(gain);
    dc.SetFont("Arial", 15);
    FaceLine num = BuildLine(dc, b);
    const FaceLine den = BuildLine(dc, a);
    // Without numerator numbers the gain alone is the numerator. A single number is multiplied by
    // it, so 3 with gain 2 shows 6 and no separate gain is drawn.
    if (m == 0)
        num.text = gainText;
    else if (m == 1)
        num.text = FormatG(b[0] * gain);
    const bool showGain = gain != 1.0 && m >= 2;
    const int gw = showGain ? dc.TextWidth(gainText) : 0;
    const int gh = showGain ? dc.TextHeight() : 0;
    const int nw = dc.TextWidth(num.text), nh = dc.TextHeight();
    const int dw = dc.TextWidth(den.text), dh = dc.TextHeight();
    const int W = std::max(nw, dw), H = dh + nh + 3;

    // Centres gain and fraction when they fit, otherwise starts at the left edge. With x0 = 4, x1
    // = 94, W = 48 and gw = 6 the bar starts at 11 + 18 = 29.
    const int xs = W + gw < x1 - x0 ? x0 + gw + 1 + (x1 - W - gw - x0) / 2 : x0 + gw + 1;
    // The bar lies at mid-height when both lines fit, otherwise directly under the numerator: yt =
    // 36 and nh = 15 give 20. A bar at or below the inner bottom is left out.
    const int ybar = H < yt - yb ? yt + (yb - yt) / 2 : yt - nh - 1;
    if (ybar > yb)
        dc.Line({xs, ybar}, {std::min(xs + W, x1), ybar});

    // The clip is set and undone for each text, because the label drawn later lies outside the
    // inner box.
    auto clipped = [&](int x, int y, const std::string& text) {
        dc.Save();
        dc.IntersectClipRect(clip);
        dc.Text(x, y, text);
        dc.Restore();
    };
    const int D = std::max(2, (x1 - W - gw - x0) / 2);
    const int B = std::max(2, (yt - gh - yb) / 2);
    if (showGain)
        clipped(x0 + D, yt - B, gainText);
    // The numerator's top sits one text height above the middle; when that leaves less than 1
    // unit, it moves to just under the inner top.
    const int F = (yt - yb) / 2 - nh;
    const int numY = F < 1 ? yt - 1 : yt - F;
    const int numX = x0 + D + gw + 1 + (nw < dw ? (dw - nw) / 2 : 0);
    clipped(numX, numY, num.text);
    const int denX = x0 + D + gw + 1 + (dw < nw ? (nw - dw) / 2 : 0);
    clipped(denX, ybar - 2, den.text);
    // Drawn before the font changes, so the label is measured and shown at size 15.
    if (!block.m_label.empty())
        dc.Text(x0 + (x1 - dc.TextWidth(block.m_label) - x0) / 2, CaptionTop(dc, block), block.m_label);

    dc.SetFont("Arial", 10);
    // Stops at i = m - 3, which is power 2; the first power and the constant get no digit. Shorter
    // lists skip the loop.
    for (int i = 0; i <= m - 3; ++i)
        if (const auto at = num.powerAt[static_cast<std::size_t>(i)])
            clipped(numX + *at, numY, std::to_string(m - 1 - i));
    const int denPowerY = H < yt - yb ? yt + (yb - yt) / 2 - 2 : yt - nh - 2;
    for (int i = 0; i <= n - 3; ++i)
        if (const auto at = den.powerAt[static_cast<std::size_t>(i)])
            clipped(denX + *at, denPowerY, std::to_string(n - 1 - i));
    dc.Restore();
}

void DrawCtf2Face(DrawContext& dc, const CQvObj& block, int order)
{
    const CRect r = block.m_rect.Normalized();
    const int x0 = r.left + 4, x1 = r.right - 6, yt = r.top - 4, yb = r.bottom + 6;
    const CRect clip{x0, yt, x1, yb};
    dc.Save();
    if (block.m_hasBrush) dc.SetBrush(block.m_brush); else dc.SetNullBrush();
    if (block.m_hasPen) dc.SetPen(block.m_pen); else dc.SetNullPen();
    auto clipped = [&](int x, int y, const std::string& text) {
        dc.Save();
        dc.IntersectClipRect(clip);
        dc.Text(x, y, text);
        dc.Restore();
    };
    dc.SetFont("Arial", 15);
    const int kw = dc.TextWidth("K"), kh = dc.TextHeight();
    const int tw = dc.TextWidth("(TS+1)"), th = dc.TextHeight();
    const int nw = dc.TextWidth("n");
    // The small n is given its width in the large font, which leaves it some room.
    int c = tw + (order != 1 ? nw : 0);
    int xs = 0;
    if (c < x1 - x0) {
        xs = x0 + (x1 - c - x0) / 2;
    } else {
        // Too wide for the box: the bar then runs from x0 + 1 to x1. In a box from 4 to 44, a
        // width of 42 gives 5 to 44.
        xs = x0 + 1;
        c = x1 - x0 - 1;
    }
    const int ybar = th + kh < yt - yb ? yt + (yb - yt) / 2 - 1 : yt - kh - 1;
    dc.Line({xs, ybar}, {xs + c, ybar});
    const int h = (x1 - kw - x0) / 2, l = (yt - yb) / 2 - kh;
    clipped(h < 2 ? x0 + 3 : x0 + h + 1, l >= 0 ? yt - l - 1 : yt - 1, "K");
    // Centres the bracket together with its n. The offset may turn negative in a narrow box, and
    // the clip then cuts off what sticks out.
    const int mOff = order == 1 ? (x1 - tw - x0) / 2 : (x1 - nw - tw - x0) / 2;
    clipped(x0 + mOff + 1, ybar - 1, "(TS+1)");
    if (!block.m_label.empty())
        dc.Text(x0 + (x1 - dc.TextWidth(block.m_label) - x0) / 2, CaptionTop(dc, block), block.m_label);
    if (order != 1) {
        dc.SetFont("Arial", 10);
        clipped(x0 + mOff + tw + 1, ybar - 1, "n");
    }
    dc.Restore();
}

} // namespace dcs::diagram
