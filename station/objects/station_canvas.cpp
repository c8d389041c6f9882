// The station window's persistent picture.
#include "station/objects/station_canvas.h"

namespace dcs::station {

void StationCanvas::Resize(QSize size, Color background)
{
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(ToQColor(background));
    if (!m_image.isNull()) {
        QPainter p(&image);
        p.drawImage(0, 0, m_image);
    }
    m_image = std::move(image);
}

StationCanvas::Session::Session(StationCanvas& canvas)
    : m_painter(&canvas.m_image),
      m_context(m_painter, Mapping{-static_cast<double>(canvas.m_scroll.x()), -static_cast<double>(canvas.m_scroll.y()), 1, 1})
{
}

StationCanvas::Session::Session(StationCanvas& canvas, const Mapping& mapping)
    : m_painter(&canvas.m_image), m_context(m_painter, mapping)
{
}

void StationCanvas::Repaint(const graphics::DrawObjectList& objects, Color background,
                            const std::function<bool(const graphics::CDraw&)>& paints)
{
    m_image.fill(ToQColor(background));
    Session session(*this);
    for (const auto& object : objects)
        if (!paints || paints(*object))
            object->Draw(session.dc());
}

Color StationCanvas::PixelAt(int x, int y, Color outside) const
{
    const QPoint p(x - m_scroll.x(), y - m_scroll.y());
    if (!m_image.valid(p))
        return outside;
    const QRgb c = m_image.pixel(p);
    return Rgb(qRed(c), qGreen(c), qBlue(c));
}

} // namespace dcs::station
