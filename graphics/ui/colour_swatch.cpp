// The colour swatch button.
#include "graphics/ui/colour_swatch.h"

#include "platform/draw/qt/painter_context.h"

#include <QPainter>

namespace dcs::graphics::ui {

ColourSwatch::ColourSwatch(const QString& name, const DialogServices& services, QWidget* parent)
    : QPushButton(parent), m_services(services)
{
    setObjectName(name);
    setFixedSize(44, 22);
    connect(this, &QPushButton::clicked, this, [this] {
        if (!m_services.chooseColour)
            return;
        if (const auto chosen = m_services.chooseColour(m_colour, window())) {
            setColour(*chosen);
            if (onChanged)
                onChanged();
        }
    });
}

void ColourSwatch::setColour(Color colour)
{
    m_colour = colour & 0xFFFFFF;
    update();
}

void ColourSwatch::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    QPainter p(this);
    p.setPen(Qt::black);
    p.setBrush(ToQColor(m_colour));
    p.drawRect(rect().adjusted(5, 5, -6, -6));
}

} // namespace dcs::graphics::ui
