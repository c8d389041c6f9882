// The widget of a station picture window over its canvas.
#include "station/ui/station_canvas_widget.h"

#include <QPaintEvent>
#include <QPainter>

namespace dcs::station {

StationCanvasWidget::StationCanvasWidget(QWidget* parent) : QWidget(parent)
{
    // Qt then skips erasing the widget before a paint, so paintEvent has to cover the whole
    // exposed rectangle itself, which it does from the canvas image.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void StationCanvasWidget::RepaintPicture(const graphics::DrawObjectList& objects,
                                         const std::function<bool(const graphics::CDraw&)>& paints)
{
    // A hidden widget gets its resize event late, so the size is checked here before drawing.
    if (m_canvas.Size() != size())
        m_canvas.Resize(size(), m_background);
    m_canvas.Repaint(objects, m_background, paints);
    update();
}

void StationCanvasWidget::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.drawImage(event->rect(), m_canvas.Image(), event->rect());
}

void StationCanvasWidget::resizeEvent(QResizeEvent* event)
{
    m_canvas.Resize(size(), m_background);
    QWidget::resizeEvent(event);
}

} // namespace dcs::station
