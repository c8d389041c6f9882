// The pictures of Probex (130 the computer of an operator or engineer station, 41 x 40; 131 the
// grey unit without state, 134 green, 135 blue, 136 olive, 137 red, 132 the card, 40 x 40) and the
// drawing of the display's item lists through the painter context.
#pragma once

#include "diagnosis/model/probex_drawing.h"

#include <QImage>
#include <QPainter>

namespace dcs::diagnosis {

const QImage& PictureImage(Picture picture);

// Draws the items over a background already filled: font "宋体" 12, text background grey.
void DrawItems(QPainter& painter, const DrawList& items);

} // namespace dcs::diagnosis
