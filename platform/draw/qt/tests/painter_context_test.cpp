// The painter context drawn into images offscreen: pixels at places worked out by hand.
#include "platform/draw/qt/font_map.h"
#include "platform/draw/qt/painter_context.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QImage>

#include <string>

using namespace dcs;

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;

struct Canvas {
    QImage image{200, 120, QImage::Format_RGB32};
    Canvas() { image.fill(Qt::white); }
    QRgb at(int x, int y) const { return image.pixel(x, y); }
    // The bounding box of every pixel that is not white (empty when none).
    QRect ink(const QRect& within) const
    {
        QRect box;
        for (int y = within.top(); y <= within.bottom(); ++y)
            for (int x = within.left(); x <= within.right(); ++x)
                if (image.pixel(x, y) != kWhite)
                    box |= QRect(x, y, 1, 1);
        return box;
    }
};

QRgb rgb(int r, int g, int b) { return qRgb(r, g, b); }

TEST(PainterContext, OneUnitLineLandsOnItsPixelRowWithoutItsLastPoint)
{
    Canvas c;
    {
        QPainter p(&c.image);
        PainterContext dc(p);
        dc.Line({10, -10}, {50, -10});
    }
    for (int x = 10; x < 50; ++x)
        ASSERT_EQ(c.at(x, 10), kBlack) << x;
    EXPECT_EQ(c.at(50, 10), kWhite);
    EXPECT_EQ(c.at(9, 10), kWhite);
    EXPECT_EQ(c.ink(c.image.rect()), QRect(10, 10, 40, 1));
}

TEST(PainterContext, RectangleOutlineAndFillLeaveOutTheRightAndBottomEdges)
{
    Canvas c;
    {
        QPainter p(&c.image);
        PainterContext dc(p);
        dc.SetPen(LogPen{PS_SOLID, {1, 1}, Rgb(255, 0, 0)});
        dc.SetBrush(LogBrush{BS_SOLID, Rgb(0, 0, 255), 0});
        dc.Rectangle(CRect{20, -20, 60, -50}); // pixels x 20..59, y 20..49
        dc.SetNullPen();
        dc.SetBrush(LogBrush{BS_SOLID, Rgb(0, 255, 0), 0});
        dc.Rectangle(CRect{100, 0, 110, -10}); // pixels x 100..109, y 0..9
    }
    EXPECT_EQ(c.ink(QRect(0, 0, 90, 120)), QRect(20, 20, 40, 30));
    for (QPoint edge : {QPoint(20, 35), QPoint(59, 35), QPoint(40, 20), QPoint(40, 49)})
        EXPECT_EQ(c.at(edge.x(), edge.y()), rgb(255, 0, 0)) << edge.x() << "," << edge.y();
    EXPECT_EQ(c.at(21, 21), rgb(0, 0, 255));
    EXPECT_EQ(c.at(40, 35), rgb(0, 0, 255));
    EXPECT_EQ(c.ink(QRect(90, 0, 110, 120)), QRect(100, 0, 10, 10));
    EXPECT_EQ(c.at(105, 5), rgb(0, 255, 0));
}

TEST(PainterContext, MappingScalesAndMovesShapesAndPens)
{
    Canvas c;
    {
        QPainter p(&c.image);
        PainterContext dc(p, Mapping{5, 100, 2, -2}); // zoom 200 %, page top at row 100
        EXPECT_EQ(dc.LPtoDP(CPoint{10, 20}), QPoint(25, 60));
        EXPECT_EQ(dc.DPtoLP(QPoint(25, 60)), (CPoint{10, 20}));
        EXPECT_EQ(dc.LPtoDP(CRect{0, 0, 10, -5}), QRect(5, 100, 20, 10));
        dc.SetPen(LogPen{PS_SOLID, {0, 0}, 0});
        dc.Line({0, 30}, {20, 30}); // width 0: one pixel at every scale, row 40
        dc.SetPen(LogPen{PS_SOLID, {2, 2}, 0});
        dc.Line({0, 10}, {20, 10}); // width 2 at 200 %: four pixels about row 80
    }
    EXPECT_EQ(c.ink(QRect(0, 30, 200, 20)), QRect(5, 40, 40, 1));
    const QRect thick = c.ink(QRect(20, 70, 5, 20));
    EXPECT_EQ(thick.height(), 4);
    EXPECT_TRUE(thick.contains(20, 80));
}

// One pixel is 1 / scale units each way; a pen's pixels follow the across scale in both directions,
// as many as a line of it draws across and down.
TEST(PainterContext, LogicalPixelAndPenPixelsAreWhatItDraws)
{
    struct Case {
        double across, down;
        PixelExtent pixel;
        int twoUnitPen;
    };
    for (const Case& k : {Case{0.5, 0.5, {2, 2}, 1}, Case{1.28, 0.5, {0.78125, 2}, 3},
                          Case{0.64, 0.75, {1.5625, 4.0 / 3}, 1}, Case{1, 1.5, {1, 2.0 / 3}, 2},
                          Case{1.6, 0.5, {0.625, 2}, 3}}) {
        const std::string at = std::to_string(k.across) + " x " + std::to_string(k.down);
        Canvas flat, upright;
        for (Canvas* c : {&flat, &upright}) {
            QPainter p(&c->image);
            PainterContext dc(p, Mapping{0, 0, k.across, k.down});
            if (c == &flat) {
                EXPECT_NEAR(dc.LogicalPixel().x, k.pixel.x, 1e-9) << at;
                EXPECT_NEAR(dc.LogicalPixel().y, k.pixel.y, 1e-9) << at;
                EXPECT_EQ(dc.PenPixels(2), k.twoUnitPen) << at;
                EXPECT_EQ(dc.PenPixels(0), 1) << at;
            }
            dc.SetPen(LogPen{PS_SOLID, {2, 2}, 0});
            if (c == &flat)
                dc.Line({20, 60}, {80, 60});
            else
                dc.Line({60, 20}, {60, 80});
        }
        EXPECT_EQ(flat.ink(flat.image.rect()).height(), k.twoUnitPen) << at << ": a line across";
        EXPECT_EQ(upright.ink(upright.image.rect()).width(), k.twoUnitPen) << at << ": a line down";
    }
}

TEST(PainterContext, PenStyles)
{
    Canvas c;
    {
        QPainter p(&c.image);
        PainterContext dc(p);
        dc.SetPen(LogPen{PS_DASH, {1, 1}, 0});
        dc.Line({0, -10}, {100, -10}); // 18 on, 6 off
        dc.SetPen(LogPen{PS_DOT, {1, 1}, 0});
        dc.Line({0, -20}, {100, -20}); // 3 on, 3 off
        dc.SetPen(LogPen{PS_NULL, {1, 1}, 0});
        dc.Line({0, -30}, {100, -30});
        dc.SetPen(LogPen{PS_DASH, {3, 3}, 0});
        dc.Line({0, -40}, {100, -40}); // wider than a pixel: solid
    }
    EXPECT_EQ(c.at(0, 10), kBlack);
    EXPECT_EQ(c.at(17, 10), kBlack);
    EXPECT_EQ(c.at(18, 10), kWhite);
    EXPECT_EQ(c.at(23, 10), kWhite);
    EXPECT_EQ(c.at(24, 10), kBlack);
    EXPECT_EQ(c.at(2, 20), kBlack);
    EXPECT_EQ(c.at(3, 20), kWhite);
    EXPECT_EQ(c.at(6, 20), kBlack);
    EXPECT_TRUE(c.ink(QRect(0, 25, 200, 10)).isEmpty());
    for (int x = 2; x < 98; ++x)
        ASSERT_EQ(c.at(x, 40), kBlack) << x;
}

TEST(PainterContext, PolygonEllipseAndHatchedBrush)
{
    Canvas c;
    {
        QPainter p(&c.image);
        PainterContext dc(p);
        dc.SetNullPen();
        dc.SetBrush(LogBrush{BS_SOLID, Rgb(255, 0, 0), 0});
        dc.Polygon({{10, -10}, {50, -10}, {10, -50}}); // right triangle, corner at (10, 10)
        dc.SetPen(LogPen{PS_SOLID, {1, 1}, 0});
        dc.SetBrush(LogBrush{BS_SOLID, Rgb(0, 255, 0), 0});
        dc.Ellipse(CRect{100, -10, 140, -50});
        dc.SetBrush(LogBrush{BS_HATCHED, Rgb(0, 0, 255), HS_HORIZONTAL});
        dc.Rectangle(CRect{150, -10, 190, -50});
    }
    EXPECT_EQ(c.at(15, 15), rgb(255, 0, 0));
    EXPECT_EQ(c.at(45, 45), kWhite); // beyond the hypotenuse
    EXPECT_EQ(c.at(120, 30), rgb(0, 255, 0));
    EXPECT_EQ(c.at(101, 11), kWhite); // the ellipse leaves its corners
    EXPECT_EQ(c.ink(QRect(95, 0, 50, 120)), QRect(100, 10, 40, 40));
    // Horizontal hatch lines with white between them down the middle of the rectangle.
    int blue = 0, white = 0;
    for (int y = 12; y < 48; ++y) {
        blue += c.at(170, y) == rgb(0, 0, 255);
        white += c.at(170, y) == kWhite;
    }
    EXPECT_GT(blue, 2);
    EXPECT_GT(white, 2);
    EXPECT_EQ(blue + white, 36);
}

TEST(PainterContext, FlatEllipsesStayInTheirRectangle)
{
    // Ellipses a few pixels high with a one-pixel outline, as the shading bands of an ellipse draw
    // them: nothing beyond the left and right edges.
    struct Case {
        int height;
        QRect ink;
    };
    const Case cases[] = {{5, QRect(30, 20, 140, 5)}, {9, QRect(30, 20, 140, 9)}, {10, QRect(30, 20, 140, 10)}, {11, QRect(30, 20, 140, 11)}};
    for (const Case& k : cases) {
        Canvas c;
        {
            QPainter p(&c.image);
            PainterContext dc(p);
            dc.SetPen(LogPen{PS_SOLID, {1, 1}, 0});
            dc.SetBrush(LogBrush{BS_SOLID, Rgb(0, 255, 0), 0});
            dc.Ellipse(CRect{30, -20, 170, -20 - k.height});
        }
        EXPECT_EQ(c.ink(QRect(0, 0, 200, 60)), k.ink) << k.height;
    }
}

TEST(PainterContext, ClippingAndSavedState)
{
    Canvas c;
    {
        QPainter p(&c.image);
        PainterContext dc(p);
        dc.SetNullPen();
        dc.SetBrush(LogBrush{BS_SOLID, Rgb(0, 0, 255), 0});
        dc.Save();
        dc.IntersectClipRect(CRect{0, 0, 50, -50});
        dc.IntersectClipRect(CRect{10, -10, 100, -100});
        dc.SetBrush(LogBrush{BS_SOLID, Rgb(255, 0, 0), 0});
        dc.Rectangle(CRect{0, 0, 200, -120});
        dc.Restore(); // blue brush, no clipping
        dc.Rectangle(CRect{100, 0, 110, -10});
        dc.IntersectClipRect(CRect{0, -60, 20, -120});
        dc.ResetClip();
        dc.Rectangle(CRect{150, 0, 160, -10});
    }
    EXPECT_EQ(c.ink(QRect(0, 0, 95, 120)), QRect(10, 10, 40, 40));
    EXPECT_EQ(c.at(30, 30), rgb(255, 0, 0));
    EXPECT_EQ(c.at(105, 5), rgb(0, 0, 255));
    EXPECT_EQ(c.at(155, 5), rgb(0, 0, 255));
}

TEST(PainterContext, ClipBoxIsTheDeviceWithinTheClippingInLogicalUnits)
{
    Canvas c;
    QPainter p(&c.image);
    PainterContext dc(p);
    // The 200 x 120 image with y growing upward.
    EXPECT_EQ(dc.ClipBox(), (CRect{0, -120, 200, 0}));
    // Painter = (10, 20) + logical * 2.
    dc.SetMapping(Mapping{10, 20, 2, 2});
    EXPECT_EQ(dc.ClipBox(), (CRect{-5, -10, 95, 50}));
    dc.Save();
    dc.IntersectClipRect(CRect{0, 0, 20, 10});
    EXPECT_EQ(dc.ClipBox(), (CRect{0, 0, 20, 10}));
    dc.IntersectClipRect(CRect{15, 5, 200, 200});
    EXPECT_EQ(dc.ClipBox(), (CRect{15, 5, 20, 10}));
    dc.IntersectClipRect(CRect{50, 50, 60, 60});
    const auto none = dc.ClipBox();
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->right <= none->left || none->bottom <= none->top);
    dc.Restore();
    EXPECT_EQ(dc.ClipBox(), (CRect{-5, -10, 95, 50}));
}

TEST(PainterContext, ArialByCellHeight)
{
    Canvas c;
    QPainter p(&c.image);
    PainterContext dc(p);
    dc.SetFont("Arial", 15);
    EXPECT_EQ(dc.TextHeight(), 15);
    // Arial's digits advance 0.556 em; a cell of 15 is an em of 15 / 1.117 = 13.4: 7.5 a digit.
    EXPECT_GE(dc.TextWidth("0000000000"), 70);
    EXPECT_LE(dc.TextWidth("0000000000"), 80);
    dc.Text(10, -20, "H");
    p.end();
    // The point is the top of the cell: "H" hangs below row 20, its top at the cap height
    // (0.716 em) under the ascent (0.905 em): about 2.5 rows down; its foot on the baseline at 32.
    const QRect h = c.ink(c.image.rect());
    EXPECT_GE(h.top(), 21);
    EXPECT_LE(h.top(), 24);
    EXPECT_GE(h.bottom(), 31);
    EXPECT_LE(h.bottom(), 32);
    EXPECT_GE(h.left(), 10);
    EXPECT_LE(h.left(), 12);
}

TEST(PainterContext, ChineseTextDrawsItsGlyphs)
{
    auto draw = [](const std::string& text, int* width) {
        Canvas c;
        QPainter p(&c.image);
        PainterContext dc(p);
        dc.SetFont("宋体", 16);
        dc.SetTextColor(Rgb(0, 0, 0));
        *width = dc.TextWidth(text);
        dc.Text(10, -10, text);
        p.end();
        return c;
    };
    int w1 = 0, w2 = 0;
    const Canvas two = draw("组态", &w2);
    const Canvas zu = draw("组", &w1);
    const Canvas tai = draw("态", &w1);
    // Chinese glyphs are one em wide; a cell of 16 holds an em of 14 to 16.
    EXPECT_GE(w2, 26);
    EXPECT_LE(w2, 34);
    EXPECT_GE(w1, 13);
    EXPECT_LE(w1, 17);
    const QRect ink = two.ink(two.image.rect());
    EXPECT_GE(ink.top(), 10);
    EXPECT_LE(ink.bottom(), 10 + 16);
    EXPECT_GE(ink.width(), 22) << "both glyphs drawn";
    EXPECT_LE(ink.width(), 34);
    // Missing glyphs would all draw as the same box.
    EXPECT_NE(zu.image, tai.image);
}

TEST(FontMap, FacesMapToInstalledFontsWithTheirGlyphs)
{
    const QString arial = installedFamily("Arial");
    ASSERT_FALSE(arial.isEmpty());
    EXPECT_TRUE(QFontDatabase::writingSystems(arial).contains(QFontDatabase::Latin));
    const QString song = installedFamily("宋体");
    ASSERT_FALSE(song.isEmpty());
    EXPECT_TRUE(QFontDatabase::writingSystems(song).contains(QFontDatabase::SimplifiedChinese));
    EXPECT_EQ(installedFamily("楷体_GB2312"), song) << "an unknown Chinese face takes a font with the glyphs";
    EXPECT_EQ(installedFamily("No Such Face"), arial);
    // Arial's cell is 1.117 em (ascent 0.905, descent 0.212).
    if (arial == "Liberation Sans") {
        EXPECT_NEAR(emPerCellHeight(arial), 1 / 1.117, 0.01);
    }
}

} // namespace
