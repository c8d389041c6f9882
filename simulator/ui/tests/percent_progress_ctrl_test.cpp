// The percentage progress control: bar widths, the previous position returned, the text's colours
// swapped at the bar's edge (pixels of an offscreen render), nothing drawn for an empty range.
#include "simulator/ui/percent_progress_ctrl.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace dcs::simulator {
namespace {

// Checks the arithmetic without looking at pixels: the bar's width is the position's share of the
// range times the control's width, so 37 of 0..100 on 200 pixels gives 74.
TEST(PercentProgressCtrl, BarWidthsAndPreviousPositions)
{
    CPercentProgressCtrl c;
    c.resize(200, 20);
    c.show();
    // -1 stands for no width worked out yet and differs from 0, the empty bar that SetPos(0)
    // gives.
    EXPECT_EQ(c.barWidth(), -1);
    EXPECT_EQ(c.SetPos(0), 0);
    EXPECT_EQ(c.barWidth(), 0);
    EXPECT_EQ(c.SetPos(37), 0);
    EXPECT_EQ(c.barWidth(), 74);
    EXPECT_EQ(c.SetPos(100), 37);
    EXPECT_EQ(c.barWidth(), 200);
    // Steps from the position; a size change forgets the last width.
    c.SetPos(10);
    // SetStep returns the step it replaces, here the default 1; StepIt likewise returns the
    // position before the step.
    EXPECT_EQ(c.SetStep(7), 1);
    EXPECT_EQ(c.StepIt(), 10);
    EXPECT_EQ(c.GetPos(), 17);
    EXPECT_EQ(c.barWidth(), 34);
    c.resize(100, 20);
    EXPECT_EQ(c.barWidth(), -1);
    c.SetRange(50, 150);
    c.SetPos(75);
    // Measured from the lower bound: (75 - 50) of 100 units on 100 pixels is 25.
    EXPECT_EQ(c.barWidth(), 25);
    c.SetWindowText("正在导入");
    EXPECT_EQ(c.GetWindowText(), "正在导入");
}

TEST(PercentProgressCtrl, TextColoursSwapAtTheBarsEdge)
{
    const QColor bar(0, 0, 255), background(255, 255, 255), overBar(255, 0, 0), overBackground(0, 160, 0);
    CPercentProgressCtrl c;
    c.resize(200, 24);
    QFont f = c.font();
    f.setPixelSize(18);
    c.setFont(f);
    c.SetBarColour(bar);
    c.SetBgColour(background);
    // The colour over the background comes first, the one over the bar second.
    c.SetTextColours(overBackground, overBar);
    c.SetWindowText("MMMMMMMMMMMM");
    // Half of 200 pixels puts the bar's edge at x = 100, where the counts below are split.
    c.SetPos(50);
    QImage image(200, 24, QImage::Format_RGB32);
    // Magenta passes neither colour test below, so pixels left unpainted are not counted as text.
    image.fill(Qt::magenta);
    {
        QPainter p(&image);
        c.Paint(p, QRect(0, 0, 200, 24));
    }
    int redLeft = 0, greenLeft = 0, redRight = 0, greenRight = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 200; ++x) {
            const QColor px = image.pixelColor(x, y);
            const bool red = px.red() > 128 && px.green() < 100 && px.blue() < 128;
            const bool green = px.green() > 100 && px.red() < 100 && px.blue() < 100;
            (x < 100 ? redLeft : redRight) += red;
            (x < 100 ? greenLeft : greenRight) += green;
        }
    EXPECT_GT(redLeft, 20);
    EXPECT_EQ(greenLeft, 0);
    EXPECT_GT(greenRight, 20);
    EXPECT_EQ(redRight, 0);
    EXPECT_EQ(image.pixelColor(2, 1), bar);
    EXPECT_EQ(image.pixelColor(197, 1), background);

    // No range: nothing drawn.
    c.SetRange(10, 10);
    // Refilled so that the first drawing cannot pass for the second; surviving magenta shows that
    // Paint left the image alone.
    image.fill(Qt::magenta);
    {
        QPainter p(&image);
        c.Paint(p, QRect(0, 0, 200, 24));
    }
    EXPECT_EQ(image.pixelColor(2, 1), QColor(Qt::magenta));
    EXPECT_EQ(image.pixelColor(150, 12), QColor(Qt::magenta));
}

} // namespace
} // namespace dcs::simulator
