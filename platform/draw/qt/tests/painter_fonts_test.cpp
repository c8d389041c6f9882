// Full font descriptions of the painter context: heights, weight, italic, underline, strike-out,
// turned text about its top-left corner, upright wide characters of "@" faces, opaque background
// (on the pixels of the text's box at every scale), the bounds of what a text touches at every
// scale, the stretch of a text scaled more down than across.
#include "platform/draw/qt/font_map.h"
#include "platform/draw/qt/painter_context.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>

#include <cmath>
#include <string>
#include <vector>

using namespace dcs;

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr Mapping kYDown{0, 0, 1, 1};

struct Canvas {
    QImage image{300, 300, QImage::Format_RGB32};
    Canvas() { image.fill(Qt::white); }
    // The bounding box of the pixels that are not white (within a part of the image).
    QRect ink(const QRect& within = QRect(0, 0, 300, 300)) const
    {
        QRect box;
        for (int y = within.top(); y <= within.bottom(); ++y)
            for (int x = within.left(); x <= within.right(); ++x)
                if (image.pixel(x, y) != kWhite)
                    box |= QRect(x, y, 1, 1);
        return box;
    }
    int inkCount() const
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) != kWhite;
        return n;
    }
};

LogFont font(const std::string& face, int height, int escapement = 0)
{
    LogFont f;
    f.faceName = face;
    f.height = height;
    f.escapement = escapement;
    return f;
}

struct Drawn {
    Canvas canvas;
    int width = 0;
    int height = 0;
};

Drawn draw(const LogFont& f, int x, int y, const std::string& text)
{
    Drawn d;
    QPainter p(&d.canvas.image);
    PainterContext dc(p, kYDown);
    dc.SetFont(f);
    d.width = dc.TextWidth(text);
    d.height = dc.TextHeight();
    dc.Text(x, y, text);
    return d;
}

TEST(PainterFonts, PositiveHeightIsTheCellAndNegativeTheEm)
{
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter p(&image);
    PainterContext dc(p, kYDown);
    dc.SetFont(font("Arial", 20));
    EXPECT_EQ(dc.TextHeight(), 20);
    // An em of 20 has Arial's cell of 1.117 em: 22.
    dc.SetFont(font("Arial", -20));
    EXPECT_GE(dc.TextHeight(), 21);
    EXPECT_LE(dc.TextHeight(), 23);
    // The zoom scales the font with the page.
    dc.SetMapping(Mapping{0, 0, 2, 2});
    dc.SetFont(font("Arial", 20));
    EXPECT_EQ(dc.TextHeight(), 20);
    EXPECT_NEAR(QFontMetricsF(dc.CurrentFont(), &image).height(), 40, 1);
}

TEST(PainterFonts, WeightItalicUnderlineAndStrikeOutShow)
{
    const LogFont plain = font("Arial", 30);
    const Drawn normal = draw(plain, 10, 10, "HHHH");
    const QRect box = normal.canvas.ink();

    LogFont bold = plain;
    bold.weight = 700;
    EXPECT_GT(draw(bold, 10, 10, "HHHH").canvas.inkCount(), normal.canvas.inkCount() * 5 / 4);

    LogFont italic = plain;
    italic.italic = 1;
    const QRect slanted = draw(italic, 10, 10, "HHHH").canvas.ink();
    EXPECT_GT(slanted.right(), box.right()) << "the tops lean to the right";

    // Underline: ink below the baseline, where "H" has none; strike-out: a full row through the
    // middle of the letters, which "H" only crosses at its bar.
    LogFont underline = plain;
    underline.underline = 1;
    EXPECT_GT(draw(underline, 10, 10, "HHHH").canvas.ink().bottom(), box.bottom());

    LogFont strike = plain;
    strike.strikeOut = 1;
    const Drawn struck = draw(strike, 10, 10, "H H");
    const Drawn unstruck = draw(plain, 10, 10, "H H");
    const int gapX = 10 + unstruck.width / 2; // the blank between the letters
    int struckRows = 0, plainRows = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        struckRows += struck.canvas.image.pixel(gapX, y) != kWhite;
        plainRows += unstruck.canvas.image.pixel(gapX, y) != kWhite;
    }
    EXPECT_EQ(plainRows, 0);
    EXPECT_GT(struckRows, 0);
}

// Escapement 2700 runs the text downward; its top-left corner (the point given) stays where it
// is, so the cell lies to the left of the point: x - height .. x, y .. y + width. Escapement 900
// runs it upward with the cell to the right: x .. x + height, y - width .. y.
TEST(PainterFonts, TurnedTextTurnsAboutItsTopLeftCorner)
{
    const Drawn flat = draw(font("Arial", 24), 100, 150, "TURNED");
    const QRect across = flat.canvas.ink();
    EXPECT_GE(across.left(), 100);
    EXPECT_LE(across.left(), 103);
    EXPECT_GE(across.top(), 150);
    EXPECT_LE(across.bottom(), 150 + flat.height);

    const Drawn down = draw(font("Arial", 24, 2700), 100, 150, "TURNED");
    EXPECT_EQ(down.width, flat.width) << "measured along the line";
    EXPECT_EQ(down.height, flat.height);
    const QRect downInk = down.canvas.ink();
    EXPECT_LE(downInk.right(), 100);
    EXPECT_GE(downInk.left(), 100 - down.height);
    EXPECT_GE(downInk.top(), 150);
    EXPECT_LE(downInk.top(), 153);
    EXPECT_LE(downInk.bottom(), 150 + down.width);
    EXPECT_GE(downInk.bottom(), 150 + down.width - 4);
    EXPECT_EQ(downInk.height(), across.width());
    EXPECT_EQ(downInk.width(), across.height());

    const QRect upInk = draw(font("Arial", 24, 900), 100, 150, "TURNED").canvas.ink();
    EXPECT_GE(upInk.left(), 100);
    EXPECT_LE(upInk.right(), 100 + flat.height);
    EXPECT_LE(upInk.bottom(), 150);
    EXPECT_GE(upInk.top(), 150 - flat.width);
}

TEST(PainterFonts, AtFacesMapLikeTheirFacesAndStandWideCharactersUpright)
{
    {
        QImage image(10, 10, QImage::Format_RGB32);
        QPainter p(&image);
        PainterContext dc(p, kYDown);
        dc.SetFont(font("@宋体", 24, 2700));
        EXPECT_EQ(dc.CurrentFont().family(), installedFamily("宋体"));
        dc.SetFont(font("@Arial", 24, 2700));
        EXPECT_EQ(dc.CurrentFont().family(), installedFamily("Arial"));
    }
    // "一" is one flat stroke: wide and low when upright, narrow and tall when lying on its side.
    const Drawn flat = draw(font("宋体", 24), 100, 20, "一");
    const Drawn lying = draw(font("宋体", 24, 2700), 100, 20, "一");
    const Drawn upright = draw(font("@宋体", 24, 2700), 100, 20, "一");
    const QRect stroke = flat.canvas.ink();
    ASSERT_GT(stroke.width(), 3 * stroke.height());
    for (const Drawn* d : {&lying, &upright}) {
        // Either way the glyph stays in its cell left of and below the point.
        const QRect ink = d->canvas.ink();
        EXPECT_LE(ink.right(), 100);
        EXPECT_GE(ink.left(), 100 - d->height);
        EXPECT_GE(ink.top(), 20);
        EXPECT_LE(ink.bottom(), 20 + d->width);
    }
    EXPECT_NEAR(upright.canvas.ink().width(), stroke.width(), 1);
    EXPECT_NEAR(upright.canvas.ink().height(), stroke.height(), 1);
    EXPECT_NEAR(lying.canvas.ink().width(), stroke.height(), 1);
    EXPECT_NEAR(lying.canvas.ink().height(), stroke.width(), 1);
}

TEST(PainterFonts, OpaqueBackgroundFillsTheTextCellAndTransparentLeavesIt)
{
    Canvas c;
    int width = 0, height = 0;
    {
        QPainter p(&c.image);
        PainterContext dc(p, kYDown);
        dc.SetFont(font("Arial", 20));
        dc.SetBackground(true, Rgb(255, 255, 0));
        width = dc.TextWidth("i  i");
        height = dc.TextHeight();
        dc.Text(50, 40, "i  i");
        dc.Save();
        dc.SetBackground(false, Rgb(255, 0, 0));
        dc.Text(50, 100, "i  i");
        dc.Restore(); // opaque yellow again
        dc.SetFont(font("Arial", 20, 2700));
        dc.Text(200, 100, "i  i");
    }
    EXPECT_EQ(c.ink(QRect(0, 0, 150, 90)), QRect(50, 40, width, height));
    EXPECT_EQ(c.image.pixel(50, 40), qRgb(255, 255, 0));
    EXPECT_EQ(c.image.pixel(50 + width - 1, 40 + height - 1), qRgb(255, 255, 0));
    EXPECT_EQ(c.image.pixel(50 + width / 2, 40 + height / 2), qRgb(255, 255, 0)) << "between the letters";
    EXPECT_EQ(c.image.pixel(50 + width / 2, 100 + height / 2), kWhite) << "transparent";
    // Turned downward, the cell turns with it: left of the point and below it.
    EXPECT_EQ(c.ink(QRect(150, 90, 150, 210)), QRect(200 - height, 100, height, width));
}

// A caller that keeps the box of an opaque text, (x, y, x + TextWidth, y + TextHeight), as what the
// text covers finds its cell on the pixels that filling that box paints, at every scale: the
// advance rounded to pixels on its own lands a pixel beside the box's edge at many.
TEST(PainterFonts, AnOpaqueBackgroundFillsThePixelsOfTheTextsBoxAtEveryScale)
{
    const std::pair<const char*, Mapping> mappings[] = {
        {"0.5", {0, 0, 0.5, 0.5}},
        {"0.7", {0, 0, 0.7, 0.7}},
        {"0.75", {0, 0, 0.75, 0.75}},
        {"0.8, offset", {0.3, 0.7, 0.8, 0.8}},
        {"0.9, offset", {0.3, 0.3, 0.9, 0.9}},
        {"0.9", {0, 0, 0.9, 0.9}},
        {"1.27", {0, 0, 1.27, 1.27}},
        {"0.8 across, 1.1 down", {0, 0, 0.8, 1.1}},
        {"1.8 across, 2.4 down, offset", {-40.4, -20.6, 1.8, 2.4}},
    };
    // The texts at one place, and texts of spaces alone (no glyph stands out of the cell) at ten
    // places in a row: where an edge falls half-way between two pixels, the box's corner and its far
    // edge must round alike.
    struct Place {
        std::string text;
        int x, y;
    };
    std::vector<Place> places;
    for (const char* text : {"i  i", "i iii i", "LAB10AP001XB01"})
        places.push_back({text, 37, 41});
    for (const char* text : {"  ", "     ", "           "})
        for (int x = 30; x < 40; ++x)
            places.push_back({text, x, x + 4});
    for (const auto& [what, mapping] : mappings)
        for (const auto& [text, x, y] : places) {
            Canvas cell, box;
            {
                QPainter p(&cell.image);
                PainterContext dc(p, mapping);
                dc.SetFont(font("Arial", 20));
                dc.SetBackground(true, Rgb(255, 255, 0));
                dc.SetTextColor(Rgb(255, 255, 0));
                dc.Text(x, y, text);
                QPainter q(&box.image);
                PainterContext filled(q, mapping);
                filled.FillRect({x, y, x + dc.TextWidth(text), y + dc.TextHeight()}, Rgb(255, 255, 0));
            }
            const QRect drawn = cell.ink(), filled = box.ink();
            EXPECT_EQ(drawn, filled) << what << ": \"" << text << "\" at " << x << "," << y << ": cell to "
                                     << drawn.right() << "," << drawn.bottom() << ", box to " << filled.right() << ","
                                     << filled.bottom();
        }
}

// What a text touches, its opaque cell and glyphs standing out of it (italics, a cell rounded onto
// one pixel more at a scale), lies inside its bounds at every scale and turn, and the bounds stay
// close to it.
TEST(PainterFonts, TextBoundsHoldEveryPixelTheTextTouches)
{
    struct Case {
        const char* what;
        LogFont font;
        Mapping mapping;
        std::string text;
    };
    LogFont italic = font("Arial", -26);
    italic.italic = 1;
    LogFont narrow = font("宋体", 20);
    narrow.width = 4;
    const Case cases[] = {
        {"plain", font("Arial", 20), kYDown, "LAB10AP001XB01"},
        {"italic overhang", italic, kYDown, "fjW"},
        {"half size", font("宋体", 20), Mapping{0.5, 0.5, 0.5, 0.5}, "LAB10AP001XB01"},
        {"zoomed by 1.1", font("宋体", 20), Mapping{0, 0, 1.1, 1.1}, "LAB10AP001XB01"},
        {"zoomed by 1.27", font("宋体", 20), Mapping{0, 0, 1.27, 1.27}, "停止"},
        {"narrowed", narrow, Mapping{0.3, 0.7, 1.1, 1.1}, "运行 ON"},
        {"turned down", font("Arial", 24, 2700), kYDown, "TURNED"},
        {"turned up, zoomed", font("Arial", 24, 900), Mapping{0, 0, 1.27, 1.27}, "TURNED"},
        {"upright wide characters", font("@宋体", 24, 2700), kYDown, "泵A运行"},
        {"y upward", font("Arial", 20), Mapping{0, 290, 1, -1}, "LAB10AP001XB01"},
    };
    for (const Case& c : cases)
        for (bool opaque : {false, true}) {
            Canvas canvas;
            QRect bounds;
            {
                QPainter p(&canvas.image);
                PainterContext dc(p, c.mapping);
                dc.SetFont(c.font);
                dc.SetBackground(opaque, Rgb(255, 255, 0));
                const int x = c.font.escapement == 2700 ? 140 : 37;
                const int y = c.mapping.scaleY < 0 || c.font.escapement == 900 ? 180 : 41;
                dc.Text(x, y, c.text);
                bounds = dc.LPtoDP(dc.TextBounds(x, y, c.text));
            }
            const QRect ink = canvas.ink();
            ASSERT_FALSE(ink.isEmpty()) << c.what;
            EXPECT_TRUE(bounds.contains(ink)) << c.what << (opaque ? " opaque: " : ": ") << ink.left() << ","
                                              << ink.top() << " " << ink.right() << "," << ink.bottom() << " outside "
                                              << bounds.left() << "," << bounds.top() << " " << bounds.right() << ","
                                              << bounds.bottom();
            // Opaque, the cell is drawn too: the bounds are what it touches, rounded outward to
            // whole units, with the few pixels a glyph's bounding box may hold beyond its ink.
            const int slack = 3 + static_cast<int>(std::ceil(std::abs(c.mapping.scaleX)));
            if (opaque)
                EXPECT_TRUE(ink.adjusted(-slack, -slack, slack, slack).contains(bounds))
                    << c.what << ": " << ink.left() << "," << ink.top() << " " << ink.right() << "," << ink.bottom()
                    << " within " << bounds.left() << "," << bounds.top() << " " << bounds.right() << ","
                    << bounds.bottom();
        }
}

TEST(PainterFonts, ATextScaledUnequallyIsStretchedByTheWholePercentsOfTheScalesRatio)
{
    // Scales computed as quotients land a rounding apart: 0.7 and 0.1 x 7 (0.7000000000000001) are
    // one scale, and 0.3 x 3 (0.8999999999999999) across over 1 down is 90 percent.
    const auto stretchAt = [](const Mapping& m) {
        QImage image(10, 10, QImage::Format_RGB32);
        QPainter p(&image);
        PainterContext dc(p, m);
        dc.SetFont(font("Arial", 20));
        return dc.CurrentFont().stretch();
    };
    const int unstretched = stretchAt(Mapping{0, 0, 0.7, 0.7});
    EXPECT_EQ(stretchAt(Mapping{0, 0, 0.7, 0.1 * 7}), unstretched);
    EXPECT_EQ(stretchAt(Mapping{0, 0, 0.3 * 3, 1}), 90);
    EXPECT_EQ(stretchAt(Mapping{0, 0, 0.6, 0.8}), 75);
    EXPECT_EQ(stretchAt(Mapping{0, 0, 1.8, 1.2}), 150);
    // Drawn, the text a rounding apart is as wide as at equal scales (at 99 percent, 20 capitals of
    // about 10 pixels were two pixels narrower).
    const auto inkAt = [](const Mapping& m) {
        Canvas canvas;
        QPainter p(&canvas.image);
        PainterContext dc(p, m);
        dc.SetFont(font("Arial", 20));
        dc.Text(10, 100, "MMMMMMMMMMMMMMMMMMMM");
        p.end();
        return canvas.ink();
    };
    const QRect equal = inkAt(Mapping{0, 0, 0.7, 0.7});
    ASSERT_GT(equal.width(), 150);
    EXPECT_EQ(inkAt(Mapping{0, 0, 0.7, 0.1 * 7}).width(), equal.width());
}

} // namespace
