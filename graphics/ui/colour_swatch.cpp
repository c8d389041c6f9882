// The colour swatch button.
#include "graphics/ui/colour_swatch.h"

#include "platform/draw/qt/painter_context.h"

#include <QPainter>

namespace dcs::graphics::ui {

// Holds one colour, paints it on a button and lets a click replace it through the chooseColour
// service. Without that service, or when it returns nothing, the colour stays. onChanged follows a
// user's choice only, not a direct setColour.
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
    // Only the low 24 bits are kept: 0xFF123456 becomes 0x123456.
    m_colour = colour & 0xFFFFFF;
    update();
}

void ColourSwatch::placeAt(int left, int top, int right, int bottom)
{
    // The flat flag also tells paintEvent to skip the button look and fill the whole widget.
    setFlat(true);
    setFixedSize(right - left, bottom - top);
    move(left, top);
}

void ColourSwatch::paintEvent(QPaintEvent* event)
{
    if (!isFlat())
        QPushButton::paintEvent(event);
    QPainter p(this);
    p.setPen(Qt::black);
    p.setBrush(ToQColor(m_colour));
    // The outline adds a pixel to the right and below, so a 44 by 22 button gets a swatch of 34 by
    // 12 with a margin of 5 all round.
    p.drawRect(isFlat() ? rect().adjusted(0, 0, -1, -1) : rect().adjusted(5, 5, -6, -6));
}

} // namespace dcs::graphics::ui
