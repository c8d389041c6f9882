// Rounded rectangles, arcs, pies, filled and inverted rectangles of the painter context, drawn into
// images offscreen with y growing downward (pictures) and upward (diagram pages).
#include "platform/draw/qt/painter_context.h"

#include <gtest/gtest.h>

#include <QImage>

using namespace dcs;

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;
constexpr Mapping kYDown{0, 0, 1, 1};
constexpr Mapping kYUp{0, 100, 1, -1}; // logical y 100 is the top row

QRgb rgb(int r, int g, int b) { return qRgb(r, g, b); }

struct Canvas {
    QImage image{120, 120, QImage::Format_RGB32};
    Canvas() { image.fill(Qt::white); }
    QRgb at(int x, int y) const { return image.pixel(x, y); }
    QRect ink() const
    {
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != kWhite)
                    box |= QRect(x, y, 1, 1);
        return box;
    }
};

TEST(PainterFigures, RoundRectCornersAreQuartersOfTheCornerEllipse)
{
    Canvas c;
    {
        QPainter p(&c.image);
        PainterContext dc(p, kYDown);
        dc.SetNullPen();
        dc.SetBrush(LogBrush{BS_SOLID, Rgb(0, 0, 255), 0});
        dc.RoundRect(CRect{0, 0, 100, 60}, 40, 20); // corner ellipse 40 x 20: half axes 20 and 10
    }
    EXPECT_EQ(c.ink(), QRect(0, 0, 100, 60));
    // (10, 5) lies inside the corner ellipse centred at (20, 10) with half axes 20 and 10 (0.5 of
    // its radius squared), but outside one of half axes 40 and 20; (3, 2) lies outside both.
    EXPECT_EQ(c.at(10, 5), rgb(0, 0, 255));
    EXPECT_EQ(c.at(3, 2), kWhite);
    EXPECT_EQ(c.at(96, 57), kWhite);
    EXPECT_EQ(c.at(50, 0), rgb(0, 0, 255));  // straight edges between the corners
    EXPECT_EQ(c.at(0, 30), rgb(0, 0, 255));
    EXPECT_EQ(c.at(50, 30), rgb(0, 0, 255));
}

TEST(PainterFigures, RoundRectWithoutCornersIsARectangleAndItsOutlineStaysOnItsPixels)
{
    Canvas c;
    {
        QPainter p(&c.image);
        PainterContext dc(p, kYDown);
        dc.SetPen(LogPen{PS_SOLID, {1, 1}, 0});
        dc.SetBrush(LogBrush{BS_SOLID, Rgb(0, 255, 0), 0});
        dc.RoundRect(CRect{10, 10, 50, 40}, 0, 0);
        dc.RoundRect(CRect{60, 10, 100, 40}, 20, 20);
    }
    EXPECT_EQ(c.at(10, 10), kBlack);
    EXPECT_EQ(c.at(49, 39), kBlack);
    EXPECT_EQ(c.at(30, 25), rgb(0, 255, 0));
    EXPECT_EQ(c.ink(), QRect(10, 10, 90, 30));
    EXPECT_EQ(c.at(60, 10), kWhite) << "the rounded corner leaves the corner pixel";
    EXPECT_EQ(c.at(80, 10), kBlack);
}

// A pie from the radial through the right end of the middle row to the one through the top
// middle: the logical angle goes from 0 down to -90 degrees with y downward (the top-right
// quarter, anticlockwise on the screen), but from 0 down to -270 (= 90) with y upward (three
// quarters, clockwise on the screen from three to twelve o'clock).
TEST(PainterFigures, PieTurnsAsTheLogicalAngleDecreasesInBothMappings)
{
    struct Case {
        const char* name;
        Mapping mapping;
        CRect box;
        CPoint start, end;
        bool topRight, topLeft, bottomLeft, bottomRight;
    } cases[] = {
        {"y down", kYDown, {10, 10, 110, 110}, {110, 60}, {60, 10}, true, false, false, false},
        {"y up", kYUp, {10, 90, 110, -10}, {110, 40}, {60, 90}, false, true, true, true},
        // Swapping the ends gives the other part in each mapping.
        {"y down, ends swapped", kYDown, {10, 10, 110, 110}, {60, 10}, {110, 60}, false, true, true, true},
        {"y up, ends swapped", kYUp, {10, 90, 110, -10}, {60, 90}, {110, 40}, true, false, false, false},
    };
    for (const Case& k : cases) {
        Canvas c;
        {
            QPainter p(&c.image);
            PainterContext dc(p, k.mapping);
            dc.SetNullPen();
            dc.SetBrush(LogBrush{BS_SOLID, Rgb(255, 0, 0), 0});
            dc.Pie(k.box, k.start, k.end);
        }
        auto filled = [&](int x, int y) { return c.at(x, y) == rgb(255, 0, 0); };
        EXPECT_EQ(filled(85, 35), k.topRight) << k.name;
        EXPECT_EQ(filled(35, 35), k.topLeft) << k.name;
        EXPECT_EQ(filled(35, 85), k.bottomLeft) << k.name;
        EXPECT_EQ(filled(85, 85), k.bottomRight) << k.name;
        EXPECT_FALSE(filled(13, 13)) << k.name << ": outside the circle";
    }
}

// On a 2:1 ellipse the radials through the rectangle's corners run along its diagonals: the pie
// from the bottom-right to the top-left corner (y downward) is the half above the falling
// diagonal, as the editor's sector of a drag to the right and down shows it.
TEST(PainterFigures, PieRadialsRunThroughTheGivenPointsOnAFlatEllipse)
{
    Canvas c;
    {
        QPainter p(&c.image);
        PainterContext dc(p, kYDown);
        dc.SetNullPen();
        dc.SetBrush(LogBrush{BS_SOLID, Rgb(0, 0, 255), 0});
        dc.Pie(CRect{0, 20, 120, 80}, CPoint{120, 80}, CPoint{0, 20});
    }
    // Points just above and below the diagonal from (0, 20) to (120, 80), inside the ellipse.
    for (int x : {30, 60, 90}) {
        const int diagonal = 20 + x / 2;
        EXPECT_EQ(c.at(x, diagonal - 3), rgb(0, 0, 255)) << x;
        EXPECT_EQ(c.at(x, diagonal + 3), kWhite) << x;
    }
}

TEST(PainterFigures, ArcDrawsTheCurveOnlyAndTheSameRadialTwiceDrawsTheWholeEllipse)
{
    Canvas c;
    {
        QPainter p(&c.image);
        PainterContext dc(p, kYDown);
        dc.SetBrush(LogBrush{BS_SOLID, Rgb(255, 0, 0), 0});
        dc.Arc(CRect{10, 10, 110, 110}, CPoint{110, 60}, CPoint{60, 10}); // the top-right quarter
    }
    const QRect quarter = c.ink();
    EXPECT_GE(quarter.left(), 58);
    EXPECT_LE(quarter.top(), 11);
    EXPECT_GE(quarter.right(), 107);
    EXPECT_LE(quarter.bottom(), 62);
    EXPECT_GE(quarter.bottom(), 57);
    EXPECT_EQ(c.at(85, 35), kWhite) << "no fill";

    Canvas full;
    {
        QPainter p(&full.image);
        PainterContext dc(p, kYDown);
        dc.Arc(CRect{10, 10, 110, 110}, CPoint{110, 60}, CPoint{110, 60});
    }
    EXPECT_EQ(full.ink(), QRect(10, 10, 100, 100));
}

TEST(PainterFigures, FillRectLeavesPenAndBrushAsTheyWere)
{
    Canvas c;
    {
        QPainter p(&c.image);
        PainterContext dc(p, kYUp);
        dc.SetPen(LogPen{PS_SOLID, {1, 1}, Rgb(255, 0, 0)});
        dc.SetBrush(LogBrush{BS_SOLID, Rgb(0, 0, 255), 0});
        dc.FillRect(CRect{10, 90, 30, 70}, Rgb(0, 255, 0)); // rows 10..29
        dc.Rectangle(CRect{50, 90, 70, 70});
    }
    EXPECT_EQ(c.at(10, 10), rgb(0, 255, 0));
    EXPECT_EQ(c.at(29, 29), rgb(0, 255, 0));
    EXPECT_EQ(c.at(30, 20), kWhite);
    EXPECT_EQ(c.at(20, 30), kWhite);
    EXPECT_EQ(c.at(50, 10), rgb(255, 0, 0)) << "pen kept";
    EXPECT_EQ(c.at(60, 20), rgb(0, 0, 255)) << "brush kept";
}

TEST(PainterFigures, InvertRectInvertsEveryPixelOfItsSquare)
{
    Canvas c;
    {
        QPainter p(&c.image);
        PainterContext dc(p, kYDown);
        dc.FillRect(CRect{0, 0, 20, 20}, Rgb(255, 0, 0));
        dc.InvertRect(CRect{10, 10, 30, 30}); // a red quarter, the rest white
        dc.InvertRect(CRect{50, 50, 55, 55});
        dc.InvertRect(CRect{50, 50, 52, 52}); // inverted twice: white again
    }
    EXPECT_EQ(c.at(5, 5), rgb(255, 0, 0));
    EXPECT_EQ(c.at(15, 15), rgb(0, 255, 255));
    EXPECT_EQ(c.at(25, 25), kBlack);
    EXPECT_EQ(c.at(29, 29), kBlack);
    EXPECT_EQ(c.at(30, 30), kWhite);
    EXPECT_EQ(c.at(51, 51), kWhite);
    EXPECT_EQ(c.at(53, 53), kBlack);
    EXPECT_EQ(c.at(54, 50), kBlack);
    EXPECT_EQ(c.at(55, 50), kWhite);
}

} // namespace
