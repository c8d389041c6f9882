// Pictures drawn in code.
#include "diagram/ui/blocks/code_picture.h"

namespace dcs::diagram {

// Holds a drawing function and replays it at each repaint with antialiasing and a black pen
// already set; an empty function draws nothing.
CodePicture::CodePicture(QSize size, Paint paint, QWidget* parent) : QWidget(parent), m_paint(std::move(paint))
{
    setFixedSize(size);
}

void CodePicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::black);
    if (m_paint)
        m_paint(painter);
}

} // namespace dcs::diagram
