// Drawing on a QPainter in logical units: pens, brushes, fonts, text and clipping.
#include "platform/draw/qt/painter_context.h"

#include "platform/draw/qt/font_map.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPen>
#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace dcs {

namespace {

int roundToInt(double v) { return static_cast<int>(std::lround(v)); }

// Dash patterns of the styled one-pixel pens, in pixels.
QList<qreal> dashPattern(int style)
{
    switch (style) {
    case PS_DASH:
        return {18, 6};
    case PS_DOT:
        return {3, 3};
    case PS_DASHDOT:
        return {9, 6, 3, 6};
    case PS_DASHDOTDOT:
        return {9, 3, 3, 3, 3, 3};
    default:
        return {};
    }
}

Qt::BrushStyle hatchPattern(int hatch)
{
    switch (hatch) {
    case HS_HORIZONTAL:
        return Qt::HorPattern;
    case HS_VERTICAL:
        return Qt::VerPattern;
    case HS_FDIAGONAL:
        return Qt::FDiagPattern;
    case HS_BDIAGONAL:
        return Qt::BDiagPattern;
    case HS_CROSS:
        return Qt::CrossPattern;
    default:
        return Qt::DiagCrossPattern;
    }
}

} // namespace

PainterContext::PainterContext(QPainter& painter, const Mapping& mapping, bool printing)
    : m_painter(painter), m_mapping(mapping), m_printing(printing)
{
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
    applyPen();
    applyBrush();
}

QPoint PainterContext::LPtoDP(CPoint p) const
{
    return {roundToInt(m_mapping.originX + p.x * m_mapping.scaleX), roundToInt(m_mapping.originY + p.y * m_mapping.scaleY)};
}

CPoint PainterContext::DPtoLP(QPoint p) const
{
    return {m_mapping.scaleX != 0 ? roundToInt((p.x() - m_mapping.originX) / m_mapping.scaleX) : 0,
            m_mapping.scaleY != 0 ? roundToInt((p.y() - m_mapping.originY) / m_mapping.scaleY) : 0};
}

QRect PainterContext::LPtoDP(const CRect& r) const
{
    const QPoint a = LPtoDP(CPoint{r.left, r.top});
    const QPoint b = LPtoDP(CPoint{r.right, r.bottom});
    const int left = std::min(a.x(), b.x()), right = std::max(a.x(), b.x());
    const int top = std::min(a.y(), b.y()), bottom = std::max(a.y(), b.y());
    return QRect(left, top, right - left, bottom - top);
}

int PainterContext::penWidth() const
{
    // Width 0 is one pixel at every scale; wider pens scale with the mapping.
    if (m_state.pen.width.x <= 0)
        return 1;
    return std::max(1, roundToInt(m_state.pen.width.x * std::abs(m_mapping.scaleX)));
}

void PainterContext::applyPen()
{
    if (!hasPen()) {
        m_painter.setPen(Qt::NoPen);
        return;
    }
    const int width = penWidth();
    QPen pen(ToQColor(m_state.pen.color));
    pen.setWidth(width);
    pen.setJoinStyle(Qt::RoundJoin);
    if (width == 1) {
        // One-pixel lines leave out their last point; styled lines keep their dash lengths.
        pen.setCapStyle(Qt::FlatCap);
        const auto dashes = dashPattern(m_state.pen.style);
        if (!dashes.isEmpty())
            pen.setDashPattern(dashes);
    } else {
        pen.setCapStyle(Qt::RoundCap); // wider pens draw solid
    }
    m_painter.setPen(pen);
}

void PainterContext::applyBrush()
{
    const LogBrush& b = m_state.brush;
    if (b.style == BS_SOLID)
        m_painter.setBrush(QBrush(ToQColor(b.color)));
    else if (b.style == BS_HATCHED)
        m_painter.setBrush(QBrush(ToQColor(b.color), hatchPattern(b.hatch)));
    else
        m_painter.setBrush(Qt::NoBrush);
}

void PainterContext::SetPen(const LogPen& pen)
{
    m_state.pen = pen;
    m_state.nullPen = false;
    applyPen();
}

void PainterContext::SetNullPen()
{
    m_state.nullPen = true;
    applyPen();
}

void PainterContext::SetBrush(const LogBrush& brush)
{
    m_state.brush = brush;
    applyBrush();
}

void PainterContext::SetNullBrush()
{
    m_state.brush = LogBrush{BS_NULL, 0, 0};
    applyBrush();
}

void PainterContext::Save()
{
    m_saved.push_back(m_state);
    m_painter.save();
}

void PainterContext::Restore()
{
    if (m_saved.empty())
        return;
    m_state = m_saved.back();
    m_saved.pop_back();
    m_painter.restore();
}

QPolygon PainterContext::devicePoints(const std::vector<CPoint>& points) const
{
    QPolygon out;
    out.reserve(static_cast<int>(points.size()));
    for (CPoint p : points)
        out << LPtoDP(p);
    return out;
}

void PainterContext::Line(CPoint from, CPoint to)
{
    if (hasPen())
        m_painter.drawLine(LPtoDP(from), LPtoDP(to));
}

void PainterContext::Polyline(const std::vector<CPoint>& points)
{
    if (hasPen() && points.size() >= 2)
        m_painter.drawPolyline(devicePoints(points));
}

void PainterContext::Polygon(const std::vector<CPoint>& points)
{
    if (points.size() >= 2)
        m_painter.drawPolygon(devicePoints(points), Qt::OddEvenFill);
}

QRect PainterContext::outline(const QRect& pixels) const
{
    // A one-pixel outline of QRect(x, y, w, h) covers w + 1 columns: one less keeps it on `pixels`.
    QRect o(pixels.left(), pixels.top(), pixels.width() - 1, pixels.height() - 1);
    if (m_state.pen.style == PS_INSIDEFRAME) {
        const int in = penWidth() / 2;
        o.adjust(in, in, -in, -in);
    }
    return o;
}

void PainterContext::Rectangle(const CRect& r)
{
    const QRect pixels = LPtoDP(r);
    if (pixels.isEmpty())
        return;
    m_painter.drawRect(hasPen() ? outline(pixels) : pixels);
}

void PainterContext::Ellipse(const CRect& r)
{
    const QRect pixels = LPtoDP(r);
    if (pixels.isEmpty())
        return;
    m_painter.drawEllipse(hasPen() ? outline(pixels) : pixels);
}

void PainterContext::SetFont(const std::string& face, int height)
{
    m_state.face = face;
    m_state.height = height;
}

void PainterContext::SetTextColor(Color color) { m_state.textColor = color; }

QFont PainterContext::CurrentFont() const
{
    const QString family = installedFamily(m_state.face);
    const int height = m_state.height == 0 ? 16 : m_state.height;
    const double scale = std::abs(m_mapping.scaleY);
    const double em = height > 0 ? height * scale * emPerCellHeight(family) : -height * scale;
    QFont font(family);
    // Point sizes take fractions: em pixels at the painter's resolution.
    const int dpi = m_painter.device() ? m_painter.device()->logicalDpiY() : 96;
    font.setPointSizeF(std::max(em, 0.1) * 72.0 / (dpi > 0 ? dpi : 96));
    return font;
}

void PainterContext::Text(int x, int y, const std::string& utf8)
{
    const QFont font = CurrentFont();
    const QFontMetricsF metrics(font, m_painter.device());
    const QPoint topLeft = LPtoDP(CPoint{x, y});
    m_painter.save();
    m_painter.setFont(font);
    m_painter.setPen(ToQColor(m_state.textColor));
    m_painter.drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), QString::fromStdString(utf8));
    m_painter.restore();
}

int PainterContext::TextWidth(const std::string& utf8)
{
    const QFontMetricsF metrics(CurrentFont(), m_painter.device());
    const double scale = std::abs(m_mapping.scaleX);
    return scale > 0 ? roundToInt(metrics.horizontalAdvance(QString::fromStdString(utf8)) / scale) : 0;
}

int PainterContext::TextHeight()
{
    const QFontMetricsF metrics(CurrentFont(), m_painter.device());
    const double scale = std::abs(m_mapping.scaleY);
    return scale > 0 ? roundToInt((metrics.ascent() + metrics.descent()) / scale) : 0;
}

void PainterContext::IntersectClipRect(const CRect& r)
{
    m_painter.setClipRect(LPtoDP(r), m_painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

void PainterContext::ResetClip() { m_painter.setClipping(false); }

} // namespace dcs
