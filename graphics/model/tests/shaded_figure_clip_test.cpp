// The 3D figures and the shaded ellipse fills drawn again within strips of their area, as a picture
// gives areas back under displays: only the strokes that can reach a strip are drawn, and the
// strips' pixels are those of the whole drawing, for every figure, at the scales the stations show
// pictures at.
#include "graphics/model/sol_ellipse.h"
#include "graphics/model/sol_sector.h"
#include "platform/draw/qt/painter_context.h"
#include "platform/draw/recording_context.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dcs::graphics {
namespace {

constexpr CRect kFigure{0, 0, 100, 40};

ShadedFigure Figure(int kind, bool filled)
{
    // Light 50, taper 50; the stations' discs keep their sides (the editor's do not).
    return {kind, 50, 50, Rgb(200, 120, 60), filled};
}

std::size_t StrokesDrawn(int kind, const std::optional<CRect>& clip)
{
    RecordingContext dc;
    if (clip)
        dc.IntersectClipRect(*clip);
    DrawShadedFigure(dc, kFigure, Figure(kind, false));
    std::size_t strokes = 0;
    for (const auto& c : dc.calls)
        strokes += c.text.rfind("clip", 0) != 0;
    return strokes;
}

TEST(ShadedFigureClip, OnlyTheStrokesThatCanReachTheClippingAreDrawn)
{
    // The figure 100 x 40 at (0, 0); one unit a pixel, so a stroke of the pen 2 wide is kept where
    // its bounds come within 4 units (a pixel to spare beyond the pen) of the clipping.
    const CRect across{0, 20, 100, 22}, down{50, 0, 52, 40}, spot{48, 19, 52, 21}, corner{0, 0, 2, 2};
    const struct {
        int kind;
        CRect strip;
        std::size_t whole, within;
    } rows[] = {
        {5, across, 40, 11},  // lines at y = i: i from 16 to 26
        {6, down, 100, 11},   // lines at x = i: i from 46 to 56
        {2, down, 30, 0},     // arcs of the upper left quarter around (40, 40): none reaches x 46
        {2, across, 30, 27},  // their quarter boxes from (i, i): i up to 26 reach y 22 + 4
        {7, across, 18, 18},  // discs: every outline crosses a strip through their middle
        {7, spot, 18, 6},     // a spot in the middle: disc 14 covers it whole, 14 to 19 are drawn
        {9, across, 40, 22},  // lines from (0, i) to (100, 10 + i / 2): i from 12 to 33
        {12, corner, 100, 7}, // lines from (25 + i / 2, 0) to (i, 40): i up to 6
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("kind " + std::to_string(row.kind));
        EXPECT_EQ(StrokesDrawn(row.kind, std::nullopt), row.whole);
        EXPECT_EQ(StrokesDrawn(row.kind, row.strip), row.within);
    }
}

// `draw` into an image through the painter at `mapping`, clipped to the areas `clip` where given
// (each area apart, as the give-back clips a drawing to the areas it meets).
template <class Draw>
QImage Drawn(const Mapping& mapping, const std::optional<std::vector<CRect>>& clip, Draw draw)
{
    QImage image(260, 180, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    PainterContext dc(p, mapping);
    if (clip) {
        QRegion region;
        for (const CRect& r : *clip)
            region += dc.LPtoDP(r);
        p.setClipRegion(region);
    }
    draw(dc);
    return image;
}

// The drawing's pixels within the areas, white elsewhere: what a drawing clipped to them leaves.
QImage WithinAreas(const QImage& whole, const Mapping& mapping, const std::vector<CRect>& areas)
{
    QImage image(whole.size(), whole.format());
    image.fill(Qt::white);
    QPainter p(&image);
    const PainterContext dc(p, mapping);
    QRegion region;
    for (const CRect& r : areas)
        region += dc.LPtoDP(r);
    p.setClipRegion(region);
    p.drawImage(QPointF(0, 0), whole);
    return image;
}

const Mapping kScales[] = {{5, 5, 1, 1}, {5, 5, 1.27, 2}, {5, 5, 2, 1.27}, {5, 5, 0.5, 0.5}, {5, 5, 2.5, 4}};
const std::vector<CRect> kAreas[] = {
    {{0, 20, 100, 22}}, {{50, 0, 52, 40}}, {{48, 19, 52, 21}}, {{10, 5, 30, 9}}, {{-5, 38, 105, 45}},
    {{10, 5, 30, 9}, {60, 30, 90, 34}}, // two strips, as two displays over one figure give back
    {{46, 18, 54, 22}, {70, 2, 72, 38}},
};

std::string Where(const Mapping& m, const std::vector<CRect>& areas)
{
    std::string text = " at " + std::to_string(m.scaleX) + " x " + std::to_string(m.scaleY) + ", areas";
    for (const CRect& r : areas)
        text += " " + std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right) + "," +
                std::to_string(r.bottom);
    return text;
}

TEST(ShadedFigureClip, TheClippedDrawingLeavesThePixelsOfTheWholeDrawingInTheAreas)
{
    for (int kind = 1; kind <= 12; ++kind)
        for (bool filled : {false, true})
            for (const Mapping& m : kScales)
                for (const auto& areas : kAreas) {
                    const auto draw = [&](PainterContext& dc) {
                        if (filled)
                            dc.SetBrush(LogBrush{BS_SOLID, Rgb(30, 90, 160), 0});
                        else
                            dc.SetNullBrush();
                        DrawShadedFigure(dc, kFigure, Figure(kind, filled));
                    };
                    const QImage whole = Drawn(m, std::nullopt, draw);
                    ASSERT_EQ(Drawn(m, areas, draw), WithinAreas(whole, m, areas))
                        << "kind " << kind << (filled ? " filled" : "") << Where(m, areas);
                }
}

TEST(ShadedFigureClip, AShadedEllipseClippedLeavesThePixelsOfTheWholeFillInTheAreas)
{
    for (int direction : {0, 1})
        for (int steps : {1, 5, 12})
            for (const Mapping& m : kScales)
                for (const auto& areas : kAreas) {
                    CSolEllipse e(kFigure, 0, Rgb(40, 80, 200), 1);
                    e.fillMode = 1; // the shaded fill
                    e.fillStyle = 7;
                    e.gradientDirection = direction;
                    e.gradientSteps = steps;
                    const auto draw = [&](PainterContext& dc) { e.Draw(dc); };
                    const QImage whole = Drawn(m, std::nullopt, draw);
                    ASSERT_EQ(Drawn(m, areas, draw), WithinAreas(whole, m, areas))
                        << "direction " << direction << ", " << steps << " steps" << Where(m, areas);
                }
}

} // namespace
} // namespace dcs::graphics
