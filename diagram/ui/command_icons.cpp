// Drawing the button pictures.
#include "diagram/ui/command_icons.h"

#include "diagram/ui/core/frame_tables.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

#include <cmath>
#include <functional>

namespace dcs::diagram {

namespace {

const QColor kInk(20, 30, 60);
const QColor kBlue(30, 80, 170);

QPixmap canvas(int size)
{
    QPixmap pm(size, size);
    // A new pixmap has undefined contents, so it must be cleared before anything is painted on it.
    pm.fill(Qt::transparent);
    return pm;
}

// Runs `draw` before returning, so callables may capture views or references that live only as
// long as the call.
QIcon drawn(int size, const std::function<void(QPainter&)>& draw)
{
    QPixmap pm = canvas(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    // Painting must be finished before the pixmap is handed on to the icon.
    p.end();
    return QIcon(pm);
}

// Text fitted into a rectangle: the largest size up to `maxPixels` that fits.
void fittedText(QPainter& p, const QRectF& r, const QString& text, int maxPixels, bool bold = true)
{
    // Starts from the painter's current font, so a family set by the caller is kept; pen colour is
    // also the caller's choice.
    QFont f = p.font();
    f.setBold(bold);
    // Only the width is measured, not the height. Text too wide even at 5 pixels is drawn at 5 and
    // may stick out of the rectangle.
    for (int px = maxPixels; px >= 5; --px) {
        f.setPixelSize(px);
        if (QFontMetricsF(f).horizontalAdvance(text) <= r.width())
            break;
    }
    p.setFont(f);
    p.drawText(r, Qt::AlignCenter, text);
}

// Returns the open line for a curve name; a name not listed gets the random shape. The sine is one
// full period in 25 points: at i = 6, x is 3 and y is 4 - 3.5 = 0.5, the crest; at i = 18, x is 9
// and y is 7.5, the trough.
QPolygonF waveform(std::string_view name)
{
    // Points in a 12 x 8 box, y growing downward.
    QPolygonF w;
    if (name == "step")
        w << QPointF(0, 7) << QPointF(5, 7) << QPointF(5, 1) << QPointF(12, 1);
    else if (name == "ramp")
        w << QPointF(0, 7) << QPointF(3, 7) << QPointF(10, 1) << QPointF(12, 1);
    else if (name == "sine")
        for (int i = 0; i <= 24; ++i)
            w << QPointF(i * 0.5, 4 - 3.5 * std::sin(i * 0.5 * 2 * M_PI / 12));
    else if (name == "square")
        w << QPointF(0, 7) << QPointF(2, 7) << QPointF(2, 1) << QPointF(6, 1) << QPointF(6, 7) << QPointF(10, 7)
          << QPointF(10, 1) << QPointF(12, 1);
    else if (name == "saw")
        w << QPointF(0, 7) << QPointF(4, 1) << QPointF(4, 7) << QPointF(8, 1) << QPointF(8, 7) << QPointF(12, 1);
    else if (name == "polyline")
        w << QPointF(0, 6) << QPointF(3, 2) << QPointF(6, 5) << QPointF(9, 1) << QPointF(12, 4);
    else if (name == "steps")
        w << QPointF(0, 7) << QPointF(3, 7) << QPointF(3, 3) << QPointF(6, 3) << QPointF(6, 5) << QPointF(9, 5)
          << QPointF(9, 1) << QPointF(12, 1);
    else // random
        w << QPointF(0, 4) << QPointF(1.5, 1) << QPointF(3, 6) << QPointF(4.5, 3) << QPointF(6, 7) << QPointF(7.5, 2)
          << QPointF(9, 5) << QPointF(10.5, 1) << QPointF(12, 6);
    return w;
}

// A block face: a white box with a dark frame.
void blockFace(QPainter& p, const QRectF& r)
{
    // Pen and brush stay changed after the call, so callers set their own colours after drawing
    // the face, not before.
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(252, 252, 240));
    p.drawRoundedRect(r, 1.5, 1.5);
}

void floppy(QPainter& p)
{
    // A 1 pixel pen centred on 2.5 covers exactly the pixel from 2 to 3; on whole coordinates
    // antialiasing would smear the line over two pixels.
    p.setPen(QPen(kInk, 1));
    p.setBrush(kBlue);
    p.drawRect(QRectF(2.5, 2.5, 13, 13));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5, 2.5, 8, 5));
    p.setBrush(QColor(220, 220, 220));
    p.drawRect(QRectF(5, 10, 8, 5.5));
}

void pages(QPainter& p, bool two)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::white);
    if (two)
        p.drawRect(QRectF(2.5, 2.5, 8, 10));
    // Painted after the back sheet so that it covers the overlap, x 7.5 to 10.5 and y 5.5 to 12.5.
    // A single sheet sits further left and up.
    p.drawRect(QRectF(two ? 7.5 : 4.5, two ? 5.5 : 2.5, 8, 10));
    p.setPen(QPen(QColor(120, 120, 140), 1));
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(two ? 9 : 6, (two ? 8 : 5) + 2.5 * i), QPointF(two ? 14 : 11, (two ? 8 : 5) + 2.5 * i));
}

void scissors(QPainter& p)
{
    p.setPen(QPen(kInk, 1.4));
    p.setBrush(Qt::NoBrush);
    // The blades cross at (9, 8) and end at y = 11, level with the top of the rings below them.
    p.drawLine(QPointF(5, 2), QPointF(11, 11));
    p.drawLine(QPointF(13, 2), QPointF(7, 11));
    p.drawEllipse(QPointF(5.5, 13.5), 2.5, 2.5);
    p.drawEllipse(QPointF(12.5, 13.5), 2.5, 2.5);
}

void clipboard(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(190, 140, 80));
    p.drawRect(QRectF(2.5, 3.5, 11, 12));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(5.5, 1.5, 5, 3));
    p.setBrush(Qt::white);
    // The sheet comes last because it hides the board's lower right corner and reaches beyond it.
    p.drawRect(QRectF(7.5, 7.5, 8, 9));
}

void printer(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 1.5, 9, 6));
    p.setBrush(QColor(180, 180, 190));
    p.drawRect(QRectF(1.5, 7.5, 15, 6));
    p.setBrush(Qt::white);
    // Drawn over the body, whose lower edge is at 13.5, so the sheet seems to come out of it.
    p.drawRect(QRectF(4.5, 11.5, 9, 5));
}

void magnifier(QPainter& p)
{
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(QColor(210, 230, 255));
    p.drawEllipse(QPointF(7, 7), 4.5, 4.5);
    p.setPen(QPen(kInk, 2.5, Qt::SolidLine, Qt::RoundCap));
    // The rim lies at about 7 + 4.5 x 0.71 = 10.2 on the diagonal, so the handle starts right at
    // the glass.
    p.drawLine(QPointF(10.5, 10.5), QPointF(15, 15));
}

void about(QPainter& p)
{
    p.setPen(QPen(kBlue, 1));
    p.setBrush(QColor(230, 240, 255));
    p.drawEllipse(QPointF(9, 9), 7.5, 7.5);
    p.setPen(kBlue);
    fittedText(p, QRectF(1, 1, 16, 16), "?", 13);
}

void stationSwitch(QPainter& p)
{
    blockFace(p, QRectF(1.5, 3.5, 15, 11));
    p.setPen(kBlue);
    fittedText(p, QRectF(1.5, 3.5, 15, 11), QString::fromUtf8("站"), 11, false);
}

} // namespace

// A glyph starting with '~' names a curve, so "~sine" draws the sine; anything else is written as
// text, and an empty glyph leaves the bare face.
QIcon PaletteButtonIcon(std::string_view glyph)
{
    return drawn(18, [glyph](QPainter& p) {
        const QRectF face(0.5, 1.5, 17, 15);
        blockFace(p, face);
        if (!glyph.empty() && glyph.front() == '~') {
            QPolygonF w = waveform(glyph.substr(1));
            // Centres the 12 x 8 box on the face: it then spans x 3 to 15 and y 5 to 13, around
            // the midpoint (9, 9).
            w.translate(3, 5);
            // Smoothing goes off only now, so the face keeps its smooth rounded corners while the
            // curve is drawn unsmoothed.
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setPen(QPen(kBlue, 1.2));
            p.setBrush(Qt::NoBrush);
            p.drawPolyline(w);
            return;
        }
        p.setPen(kInk);
        // One size for signs of one length, so that a palette's buttons look alike.
        const QString sign = QString::fromUtf8(glyph.data(), static_cast<int>(glyph.size()));
        // Length is counted after decoding, so a Chinese character counts as one, not as its three
        // bytes. One or two characters get at most 11 pixels, three get 8, longer signs 7;
        // fittedText may still shrink them.
        fittedText(p, face, sign, sign.size() <= 2 ? 11 : sign.size() == 3 ? 8 : 7);
    });
}

QIcon CommandIcon(int id)
{
    // Palette switches are recognised by the table, not by the cases below, so a palette added
    // there gets its button picture without a change here.
    if (const PaletteSpec* palette = PaletteOfSwitch(id)) {
        // The size is passed along because a string view need not end in a null character.
        const QString sign = QString::fromUtf8(palette->switchGlyph.data(), static_cast<int>(palette->switchGlyph.size()));
        return drawn(18, [sign](QPainter& p) {
            p.setPen(QPen(QColor(60, 90, 60), 1));
            p.setBrush(QColor(225, 240, 215));
            p.drawRect(QRectF(1.5, 1.5, 15, 15));
            p.setPen(QColor(20, 70, 20));
            fittedText(p, QRectF(1.5, 1.5, 15, 15), sign, 12, false);
        });
    }
    switch (id) {
    case cmd::kStationSwitch:
        return drawn(18, stationSwitch);
    case cmd::kSave:
        return drawn(18, floppy);
    case cmd::kCut:
        return drawn(18, scissors);
    case cmd::kCopy:
        return drawn(18, [](QPainter& p) { pages(p, true); });
    case cmd::kPaste:
        return drawn(18, clipboard);
    case cmd::kPrint:
        return drawn(18, printer);
    case cmd::kFind:
        return drawn(18, magnifier);
    case cmd::kAbout:
        return drawn(18, about);
    case cmd::kInsertText:
        return drawn(18, [](QPainter& p) {
            p.setPen(kInk);
            QFont f = p.font();
            // Must be set on the painter before fittedText, which takes its family from there.
            f.setFamily("Liberation Serif");
            p.setFont(f);
            fittedText(p, QRectF(1, 1, 16, 16), "A", 15);
        });
    default:
        // A null icon, which callers can detect with isNull().
        return {};
    }
}

QIcon DovoIcon()
{
    QIcon icon;
    // Each size is painted anew instead of scaling one picture, which keeps the edges sharp.
    for (int size : {16, 32, 64}) {
        QPixmap pm = canvas(size);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // All coordinates below are for a 32 x 32 picture. Pen widths scale too: 1.5 becomes 0.75
        // at size 16 and 3 at size 64.
        p.scale(size / 32.0, size / 32.0);
        p.setPen(QPen(QColor(20, 50, 110), 1.5));
        p.setBrush(QColor(40, 90, 170));
        p.drawRoundedRect(QRectF(1, 1, 30, 30), 5, 5);
        // Two blocks wired together.
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(QColor(250, 250, 235));
        p.drawRect(QRectF(4, 6, 10, 9));
        p.drawRect(QRectF(18, 17, 10, 9));
        // The wire leaves the first block at mid-height, 6 + 9 / 2 = 10.5, drops at x = 16 and
        // enters the second at 17 + 9 / 2 = 21.5. Moving a block means moving these points too.
        p.drawLine(QPointF(14, 10.5), QPointF(16, 10.5));
        p.drawLine(QPointF(16, 10.5), QPointF(16, 21.5));
        p.drawLine(QPointF(16, 21.5), QPointF(18, 21.5));
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

} // namespace dcs::diagram
