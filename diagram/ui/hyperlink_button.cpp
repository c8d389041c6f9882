// The hyperlink button.
#include "diagram/ui/hyperlink_button.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace dcs::diagram {

namespace {

// The background: the button face made a shade bluer.
QColor backgroundOf(const QColor& face)
{
    int r = face.red();
    int g = face.green();
    int b = face.blue();
    // A channel is lowered only when 2 can be taken from it without going below 0: a face of (240,
    // 240, 240) gives (238, 238, 240).
    if (r > 1)
        r -= 2;
    if (g > 1)
        g -= 2;
    // Blue is raised only for faces very dark in red and green, tested after the lowering: (3, 3,
    // 3) becomes (1, 1, 5).
    if (r < 3 && g < 3 && b < 253)
        b += 2;
    return QColor(r, g, b);
}

// The second pair of lines overdraws the top-right and bottom-left corners, which therefore take
// the bottomRight colour. Swapping the two colours turns a raised frame into a sunken one.
void frame3d(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight)
{
    p.setPen(topLeft);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(bottomRight);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

} // namespace

CHyperLinkButton::CHyperLinkButton(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    // Without tracking, move events come only while a button is held, and the highlight cleared by
    // a release would not return on the next move.
    setMouseTracking(true);
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
}

QSize CHyperLinkButton::sizeHint() const
{
    const QFontMetrics fm(font());
    // A text 60 wide and 14 high asks for 76 by 24, leaving 8 at each side and 5 above and below.
    return {fm.horizontalAdvance(text()) + 16, fm.height() + 10};
}

void CHyperLinkButton::setHover(bool hover)
{
    if (m_hover == hover)
        return;
    m_hover = hover;
    update();
}

void CHyperLinkButton::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed)
        setHover(rect().contains(event->position().toPoint()));
    QPushButton::mouseMoveEvent(event);
}

void CHyperLinkButton::enterEvent(QEnterEvent* event)
{
    if (!m_pressed)
        setHover(true);
    QPushButton::enterEvent(event);
}

void CHyperLinkButton::leaveEvent(QEvent* event)
{
    setHover(false);
    QPushButton::leaveEvent(event);
}

void CHyperLinkButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        update();
    }
    QPushButton::mousePressEvent(event);
}

// The pressed state and the highlight are cleared before the base class runs, because clicked is
// emitted there and a slot then finds the button at rest.
void CHyperLinkButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = false;
        setHover(false);
        update();
    }
    QPushButton::mouseReleaseEvent(event);
}

void CHyperLinkButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette& pal = palette();
    p.fillRect(rect(), backgroundOf(pal.color(QPalette::Button)));
    const QRect r = rect();
    QFont f = font();
    // Hover and press do not show on a disabled button: its text is drawn twice, first shifted by
    // 2 down and right.
    if (!isEnabled()) {
        p.setFont(f);
        p.setPen(pal.color(QPalette::Highlight));
        p.drawText(r.translated(2, 2), Qt::AlignCenter | Qt::TextSingleLine, text());
        p.setPen(pal.color(QPalette::Disabled, QPalette::WindowText));
        p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, text());
        return;
    }
    if (m_hover) {
        const QRect edge = r.adjusted(0, 0, -1, -1);
        const QColor light = pal.color(QPalette::Light);
        const QColor shadow = pal.color(QPalette::Dark);
        if (m_pressed)
            frame3d(p, edge, shadow, light);
        else
            frame3d(p, edge, light, shadow);
        f.setUnderline(true);
        p.setFont(f);
        p.setPen(QColor(0, 0, 255));
    } else {
        p.setFont(f);
        p.setPen(pal.color(QPalette::ButtonText));
    }
    p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, text());
}

} // namespace dcs::diagram
