// What the pictures of the block dialogs are drawn with: a formula in black italic serif (rich
// text, so that exponents and indices stand raised and lowered), arrows for the axes of
// characteristics and waveforms, and the letters written beside them.
#pragma once

#include "diagram/ui/blocks/code_picture.h"

#include <QPointF>
#include <QString>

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

} // namespace dcs::diagram
