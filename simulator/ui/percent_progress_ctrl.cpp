// The percentage progress control.
#include "simulator/ui/percent_progress_ctrl.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace dcs::simulator {

// Keeps a position between two bounds and shows it as a two-coloured bar with centred text.
// SetPos, which StepIt and OffsetPos also go through, works out the bar's width in pixels and
// repaints at once only if it differs from the stored m_nBarWidth; the other setters just schedule
// an update. Paint does not use that stored width but derives the bar afresh from the position and
// the rectangle it is given, so it can draw into any painter.
CPercentProgressCtrl::CPercentProgressCtrl(QWidget* parent) : QWidget(parent)
{
    setObjectName("percentProgress");
    // The paint covers everything: no background is erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    const QPalette p = palette();
    m_crBar = p.color(QPalette::Highlight);
    m_crBackground = p.color(QPalette::Window);
    m_crTextOverBackground = p.color(QPalette::Highlight);
    m_crTextOverBar = p.color(QPalette::Window);
}

void CPercentProgressCtrl::SetRange(int lower, int upper)
{
    m_nMin = lower;
    m_nMax = upper;
    update();
}

int CPercentProgressCtrl::SetStep(int step)
{
    const int previous = m_nStepSize;
    m_nStepSize = step;
    return previous;
}

int CPercentProgressCtrl::barWidthFor(int position, int clientWidth) const
{
    // An empty or reversed range gives a bar of no width and keeps the division below from
    // dividing by zero.
    if (m_nMin >= m_nMax)
        return 0;
    const double f = static_cast<double>(position - m_nMin) / (m_nMax - m_nMin);
    // The fraction is cut off, not rounded: in 0 to 100, position 37 over 250 pixels gives 92.5,
    // so 92. A position outside the bounds is not clamped here.
    return static_cast<int>(f * clientWidth);
}

int CPercentProgressCtrl::SetPos(int position)
{
    const int previous = m_nPos;
    m_nPos = position;
    const int width = barWidthFor(position, rect().width());
    if (width != m_nBarWidth) {
        m_nBarWidth = width;
        repaint();
    }
    return previous;
}

void CPercentProgressCtrl::SetWindowText(const QString& text)
{
    if (text == m_strText)
        return;
    m_strText = text;
    update();
}

void CPercentProgressCtrl::SetShowText(bool show)
{
    m_bShowText = show;
    update();
}

void CPercentProgressCtrl::Paint(QPainter& painter, const QRect& client) const
{
    if (m_nMin >= m_nMax)
        return;
    const double f = static_cast<double>(m_nPos - m_nMin) / (m_nMax - m_nMin);
    const int bar = static_cast<int>(client.width() * f);
    // The clamp keeps a position outside the bounds from drawing beyond the client area.
    const QRect barRect(client.left(), client.top(), std::clamp(bar, 0, client.width()), client.height());
    // QRect::right() is the last column inside the bar, hence the + 1: a bar of 50 in a width of
    // 200 covers columns 0 to 49 and the rest starts at 50, 150 wide.
    const QRect restRect(barRect.right() + 1, client.top(), client.width() - barRect.width(), client.height());
    painter.fillRect(barRect, m_crBar);
    painter.fillRect(restRect, m_crBackground);
    if (!m_bShowText)
        return;
    const QString text = m_strText.isEmpty() ? QString("%1%").arg(static_cast<int>(f * 100)) : m_strText;
    painter.setFont(font());
    painter.save();
    // The same text is drawn twice at the same place, each time clipped to one part, so a letter
    // crossing the bar's edge changes colour there.
    painter.setClipRect(barRect);
    painter.setPen(m_crTextOverBar);
    painter.drawText(client, Qt::AlignCenter | Qt::TextSingleLine, text);
    painter.setClipRect(restRect);
    painter.setPen(m_crTextOverBackground);
    painter.drawText(client, Qt::AlignCenter | Qt::TextSingleLine, text);
    painter.restore();
}

void CPercentProgressCtrl::paintEvent(QPaintEvent* event)
{
    // Drawn off-screen first and shown in one transfer.
    const QRect clip = event->rect();
    QPixmap offscreen(clip.size() * devicePixelRatioF());
    offscreen.setDevicePixelRatio(devicePixelRatioF());
    {
        QPainter p(&offscreen);
        // Paint works in widget coordinates, so the origin is shifted to make the clip's corner
        // land on the pixmap's corner.
        p.translate(-clip.topLeft());
        Paint(p, rect());
    }
    QPainter(this).drawPixmap(clip.topLeft(), offscreen);
}

void CPercentProgressCtrl::resizeEvent(QResizeEvent* event)
{
    // No position within the bounds yields -1, so the next SetPos repaints even if the width comes
    // out as before.
    m_nBarWidth = -1;
    QWidget::resizeEvent(event);
}

} // namespace dcs::simulator
