// What the pictures of the block dialogs are drawn with: a formula in black italic serif (rich
// text, so that exponents and indices stand raised and lowered), arrows for the axes of
// characteristics and waveforms, and the letters written beside them.
#pragma once

#include "diagram/ui/blocks/code_picture.h"

#include <QPointF>
#include <QRectF>
#include <QString>

#include <vector>

namespace dcs::diagram {

// The formula (HTML: <sup>, <sub>) centred in a picture of `size`, its font made smaller until it
// fits the width.
CodePicture::Paint FormulaPaint(QSize size, QString html);
// Draws the formula centred in `box`.
void DrawFormula(QPainter& painter, const QRectF& box, const QString& html);

// A line from `from` to `to` with an open arrow head at `to`.
void Arrow(QPainter& painter, QPointF from, QPointF to);
// A text in the pictures' italic serif font, centred on the point.
void Letter(QPainter& painter, QPointF centre, const QString& text, int pixelSize = 13);

// A characteristic or a waveform over arrowed axes, in the chart's own coordinates: `range` is the
// span of x and y shown (y growing upward), the axes cross at (0, 0) and end in arrows named by
// `xAxis` and `yAxis`.
struct Chart {
    struct Line {
        std::vector<QPointF> points;
        bool dotted = false; // guide lines to the letters
        bool arrow = false;  // an arrow head at the last point (the way a loop is run)
    };
    struct Label {
        QPointF at;
        QString text;
    };
    QRectF range;
    QString xAxis;
    QString yAxis;
    std::vector<Line> lines;
    std::vector<Label> labels;
};
CodePicture::Paint ChartPaint(QSize size, Chart chart);

} // namespace dcs::diagram
