// Drawing on a QPainter in logical units: pens, brushes, shapes, arcs, fonts, turned text and clipping.
#include "platform/draw/qt/painter_context.h"

#include "platform/draw/qt/font_map.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <limits>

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

PixelExtent PainterContext::LogicalPixel() const
{
    // A mapping of scale 0 shows nothing; one unit stands for its pixel.
    const auto units = [](double scale) { return scale != 0 ? 1.0 / std::abs(scale) : 1.0; };
    return {units(m_mapping.scaleX), units(m_mapping.scaleY)};
}

int PainterContext::PenPixels(int width) const
{
    // Width 0 is one pixel at every scale; wider pens scale with the mapping.
    if (width <= 0)
        return 1;
    return std::max(1, roundToInt(width * std::abs(m_mapping.scaleX)));
}

int PainterContext::penWidth() const { return PenPixels(m_state.pen.width.x); }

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
    if (hasPen() && penWidth() == 1) {
        // Qt's own one-pixel ellipse runs several pixels past the ends of a flat ellipse; the same
        // ellipse as a path stays on the outline's pixels.
        QPainterPath path;
        path.addEllipse(QRectF(outline(pixels)).adjusted(0, 0, 0.5, 0.5));
        m_painter.drawPath(path);
        return;
    }
    m_painter.drawEllipse(hasPen() ? outline(pixels) : pixels);
}

void PainterContext::RoundRect(const CRect& r, int cornerWidth, int cornerHeight)
{
    const QRect pixels = LPtoDP(r);
    if (pixels.isEmpty())
        return;
    const QRect shape = hasPen() ? outline(pixels) : pixels;
    // The corner ellipse's half axes, at most half the rectangle.
    const double rx = std::min(std::abs(cornerWidth * m_mapping.scaleX) / 2.0, shape.width() / 2.0);
    const double ry = std::min(std::abs(cornerHeight * m_mapping.scaleY) / 2.0, shape.height() / 2.0);
    if (rx <= 0 || ry <= 0)
        m_painter.drawRect(shape);
    else
        m_painter.drawRoundedRect(shape, rx, ry, Qt::AbsoluteSize);
}

std::pair<int, int> PainterContext::arcAngles(const QRectF& ellipse, CPoint start, CPoint end) const
{
    const QPointF centre = ellipse.center();
    const double ax = std::max(ellipse.width() / 2.0, 0.5), ay = std::max(ellipse.height() / 2.0, 0.5);
    // The painter's angles run anticlockwise on the screen from three o'clock and lie on the circle
    // that the ellipse stretches: the radial through a point is found on that circle.
    auto angle = [&](CPoint p) {
        const double x = m_mapping.originX + p.x * m_mapping.scaleX;
        const double y = m_mapping.originY + p.y * m_mapping.scaleY;
        return std::atan2(-(y - centre.y()) / ay, (x - centre.x()) / ax) * 180.0 / 3.14159265358979323846;
    };
    const double from = angle(start), to = angle(end);
    // The logical angle decreases: anticlockwise on the screen when both axes keep their sense or
    // both turn, clockwise when one of them turns (y growing upward).
    const bool anticlockwise = m_mapping.scaleX * m_mapping.scaleY > 0;
    double sweep = std::fmod(anticlockwise ? to - from : from - to, 360.0);
    if (sweep < 0)
        sweep += 360.0;
    int span = roundToInt(sweep * 16);
    if (span <= 0)
        span = 360 * 16; // the same radial twice: the whole ellipse
    return {roundToInt(from * 16), anticlockwise ? span : -span};
}

QRectF PainterContext::curveEllipse(const QRect& pixels) const
{
    // A stroked curve over the pixel centres of the outline covers the pixels that Ellipse's
    // outline covers; without a pen the fill covers `pixels`.
    return hasPen() ? QRectF(outline(pixels)).translated(0.5, 0.5) : QRectF(pixels);
}

void PainterContext::Arc(const CRect& r, CPoint start, CPoint end)
{
    const QRect pixels = LPtoDP(r);
    if (pixels.isEmpty() || !hasPen())
        return;
    const QRectF ellipse = curveEllipse(pixels);
    const auto [from, span] = arcAngles(ellipse, start, end);
    m_painter.drawArc(ellipse, from, span);
}

void PainterContext::Pie(const CRect& r, CPoint start, CPoint end)
{
    const QRect pixels = LPtoDP(r);
    if (pixels.isEmpty())
        return;
    const QRectF ellipse = curveEllipse(pixels);
    const auto [from, span] = arcAngles(ellipse, start, end);
    m_painter.drawPie(ellipse, from, span);
}

void PainterContext::FillRect(const CRect& r, Color color)
{
    const QRect pixels = LPtoDP(r);
    if (!pixels.isEmpty())
        m_painter.fillRect(pixels, ToQColor(color));
}

void PainterContext::StretchImage(const CRect& r, const RgbImage& image)
{
    const QRect pixels = LPtoDP(r);
    if (pixels.isEmpty() || image.empty() ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
        return;
    QImage q(image.width, image.height, QImage::Format_RGB32);
    for (int y = 0; y < image.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(q.scanLine(y));
        for (int x = 0; x < image.width; ++x) {
            const Color c = image.at(x, y);
            line[x] = qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
        }
    }
    m_painter.drawImage(pixels, q);
}

void PainterContext::SetPixel(CPoint p, Color color)
{
    m_painter.save();
    m_painter.setPen(QPen(ToQColor(color), 0));
    m_painter.drawPoint(LPtoDP(p));
    m_painter.restore();
}

void PainterContext::InvertRect(const CRect& r)
{
    const QRect pixels = LPtoDP(r);
    QPaintEngine* engine = m_painter.paintEngine();
    if (pixels.isEmpty() || !engine || !engine->hasFeature(QPaintEngine::RasterOpModes))
        return;
    m_painter.save();
    m_painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    m_painter.fillRect(pixels, Qt::white); // the colour channels only: alpha stays
    m_painter.restore();
}

LogFont PainterContext::PlainFont(const std::string& face, int height)
{
    LogFont font;
    font.height = height;
    font.weight = 400;
    font.faceName = face;
    return font;
}

void PainterContext::SetFont(const LogFont& font) { m_state.font = font; }

void PainterContext::SetBackground(bool opaque, Color color)
{
    m_state.opaqueBackground = opaque;
    m_state.background = color;
}

void PainterContext::SetFont(const std::string& face, int height) { m_state.font = PlainFont(face, height); }

void PainterContext::SetTextColor(Color color) { m_state.textColor = color; }

namespace {

// A face written with "@" before it: the vertical-writing variant of the face.
bool verticalFace(const std::string& face) { return !face.empty() && face.front() == '@'; }

// Characters that take a full cell and stand upright in vertical writing: Hangul, the CJK
// blocks, compatibility ideographs and forms, full-width forms.
bool isWide(char32_t c)
{
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// Em heights beyond this many pixels (a damaged font description) are drawn at it.
constexpr double kLargestEm = 4000;

} // namespace

QFont PainterContext::CurrentFont() const
{
    const LogFont& lf = m_state.font;
    const std::string face = verticalFace(lf.faceName) ? lf.faceName.substr(1) : lf.faceName;
    const QString family = installedFamily(face);
    const double height = lf.height == 0 ? 16.0 : static_cast<double>(lf.height);
    const double scale = std::abs(m_mapping.scaleY);
    const double em = std::clamp(height > 0 ? height * scale * emPerCellHeight(family) : -height * scale, 0.1, kLargestEm);
    QFont font(family);
    // Point sizes take fractions: em pixels at the painter's resolution.
    const int dpi = m_painter.device() ? m_painter.device()->logicalDpiY() : 96;
    font.setPointSizeF(em * 72.0 / (dpi > 0 ? dpi : 96));
    font.setWeight(static_cast<QFont::Weight>(lf.weight <= 0 ? 400 : std::min(lf.weight, 1000)));
    font.setItalic(lf.italic != 0);
    font.setUnderline(lf.underline != 0);
    font.setStrikeOut(lf.strikeOut != 0);
    if (lf.width > 0) {
        // The width asks for an average character width: the face stretched to it.
        const double average = QFontMetricsF(font, m_painter.device()).averageCharWidth();
        if (average > 0)
            font.setStretch(std::clamp(roundToInt(100.0 * lf.width * std::abs(m_mapping.scaleX) / average), 1, 4000));
    } else if (const double across = std::abs(m_mapping.scaleX); lf.escapement % 3600 == 0 && across > 0 && scale > 0) {
        // A line of text is as wide as its place: the em follows the scale down, the advances the
        // scale across. Whole percents rounded down, so that what fits its place at one scale fits
        // it at every other; scales computed another way land a rounding apart (0.7 and 0.1 x 7),
        // so a ratio within that of a whole percent is that percent, and of 1 no stretch.
        constexpr double kRounding = 1e-9;
        const double percent = 100.0 * across / scale;
        if (std::abs(percent - 100.0) > 100.0 * kRounding)
            font.setStretch(static_cast<int>(std::clamp(std::floor(percent * (1 + kRounding)), 1.0, 4000.0)));
    }
    return font;
}

void PainterContext::forEachTextRun(const QString& text, const QFontMetricsF& metrics, bool upright, int escapement,
                                    const std::function<void(const TextRun&)>& each) const
{
    if (!upright) {
        each({QTransform(), QPointF(0, metrics.ascent()), text});
        return;
    }
    // Wide characters are turned back to stand upright in their cells; the others lie along the line.
    const double cell = metrics.ascent() + metrics.descent();
    double x = 0;
    QString run;
    auto flush = [&] {
        if (run.isEmpty())
            return;
        each({QTransform(), QPointF(x, metrics.ascent()), run});
        x += metrics.horizontalAdvance(run);
        run.clear();
    };
    for (char32_t c : text.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        if (!isWide(c)) {
            run += one;
            continue;
        }
        flush();
        const double advance = metrics.horizontalAdvance(one);
        QTransform turn;
        turn.translate(x + advance / 2, cell / 2);
        turn.rotate(escapement / 10.0);
        each({turn, QPointF(-advance / 2, (metrics.ascent() - metrics.descent()) / 2), one});
        x += advance;
    }
    flush();
}

QTransform PainterContext::textPlacement(int x, int y, int escapement) const
{
    // The text's own coordinates: from its top-left corner along its line, turned anticlockwise on
    // the screen by the escapement.
    const QPoint origin = LPtoDP(CPoint{x, y});
    QTransform t;
    t.translate(origin.x(), origin.y());
    if (escapement != 0)
        t.rotate(-escapement / 10.0);
    return t;
}

QRectF PainterContext::textCell(int x, int y, const QString& text, const QFontMetricsF& metrics, int escapement) const
{
    const double advance = metrics.horizontalAdvance(text), height = metrics.ascent() + metrics.descent();
    const double across = std::abs(m_mapping.scaleX), down = std::abs(m_mapping.scaleY);
    if (escapement != 0 || across == 0 || down == 0)
        return QRectF(0, 0, std::round(advance), std::round(height));
    // The pixels of the box (x, y, x + TextWidth, y + TextHeight): its edges rounded as every
    // logical rectangle's, where the advance and height rounded on their own would land a pixel
    // beside them at a scale.
    const int width = roundToInt(advance / across), rows = roundToInt(height / down);
    if (m_mapping.scaleX > 0 && m_mapping.scaleY > 0) {
        const QRect box = LPtoDP(CRect{x, y, x + width, y + rows});
        return QRectF(0, 0, box.width(), box.height());
    }
    const double left = m_mapping.originX + x * m_mapping.scaleX, top = m_mapping.originY + y * m_mapping.scaleY;
    return QRectF(0, 0, roundToInt(left + width * across) - roundToInt(left), roundToInt(top + rows * down) - roundToInt(top));
}

void PainterContext::Text(int x, int y, const std::string& utf8)
{
    const QFont font = CurrentFont();
    const QFontMetricsF metrics(font, m_painter.device());
    const QString text = QString::fromStdString(utf8);
    const int escapement = m_state.font.escapement % 3600;
    m_painter.save();
    m_painter.setTransform(textPlacement(x, y, escapement), true);
    if (m_state.opaqueBackground)
        m_painter.fillRect(textCell(x, y, text, metrics, escapement), ToQColor(m_state.background));
    m_painter.setFont(font);
    m_painter.setPen(ToQColor(m_state.textColor));
    forEachTextRun(text, metrics, verticalFace(m_state.font.faceName) && escapement != 0, escapement,
                   [&](const TextRun& p) {
                       m_painter.save();
                       m_painter.setTransform(p.turn, true);
                       m_painter.drawText(p.baseline, p.text);
                       m_painter.restore();
                   });
    m_painter.restore();
}

CRect PainterContext::TextBounds(int x, int y, const std::string& utf8)
{
    const QFont font = CurrentFont();
    const QFontMetricsF metrics(font, m_painter.device());
    const QString text = QString::fromStdString(utf8);
    const int escapement = m_state.font.escapement % 3600;
    // In the text's own coordinates: the cell, and each run's glyphs (the bounding rectangle of
    // the pixels a run covers drawn from its baseline start).
    QRectF own = textCell(x, y, text, metrics, escapement);
    forEachTextRun(text, metrics, verticalFace(m_state.font.faceName) && escapement != 0, escapement,
                   [&](const TextRun& p) {
                       if (!p.text.isEmpty())
                           own |= p.turn.mapRect(metrics.boundingRect(p.text).translated(p.baseline));
                   });
    // The painter pixels it covers, then the logical units that cover those pixels.
    const QRectF area = textPlacement(x, y, escapement).mapRect(own);
    if (m_mapping.scaleX == 0 || m_mapping.scaleY == 0 || !area.isValid())
        return {x, y, x, y};
    const QPointF first(std::floor(area.left()), std::floor(area.top()));
    const QPointF last(std::ceil(area.right()), std::ceil(area.bottom()));
    return logicalCover(QRectF(first, last));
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

std::optional<CRect> PainterContext::ClipBox() const
{
    const QPaintDevice* device = m_painter.device();
    if (!device || m_mapping.scaleX == 0 || m_mapping.scaleY == 0)
        return std::nullopt;
    QRectF area = m_painter.combinedTransform().inverted().mapRect(QRectF(0, 0, device->width(), device->height()));
    if (m_painter.hasClipping())
        area &= m_painter.clipBoundingRect();
    if (area.isEmpty())
        return CRect{};
    return logicalCover(area);
}

std::optional<std::vector<CRect>> PainterContext::ClipRects() const
{
    const std::optional<CRect> box = ClipBox();
    if (!box || !m_painter.hasClipping())
        return box ? std::optional<std::vector<CRect>>(std::vector<CRect>{*box}) : std::nullopt;
    std::vector<CRect> rects;
    if (box->right <= box->left || box->bottom <= box->top)
        return rects;
    // The clipping's rectangles within the surface, in the painter's coordinates.
    const QPaintDevice* device = m_painter.device();
    const QRectF surface =
        m_painter.combinedTransform().inverted().mapRect(QRectF(0, 0, device->width(), device->height()));
    for (const QRect& r : m_painter.clipRegion())
        if (const QRectF part = QRectF(r) & surface; !part.isEmpty())
            rects.push_back(logicalCover(part));
    return rects;
}

CRect PainterContext::logicalCover(const QRectF& area) const
{
    auto whole = [](double v) {
        constexpr double low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
        return static_cast<int>(std::clamp(v, low, high));
    };
    const double x1 = (area.left() - m_mapping.originX) / m_mapping.scaleX;
    const double x2 = (area.right() - m_mapping.originX) / m_mapping.scaleX;
    const double y1 = (area.top() - m_mapping.originY) / m_mapping.scaleY;
    const double y2 = (area.bottom() - m_mapping.originY) / m_mapping.scaleY;
    return CRect{whole(std::floor(std::min(x1, x2))), whole(std::floor(std::min(y1, y2))),
                 whole(std::ceil(std::max(x1, x2))), whole(std::ceil(std::max(y1, y2)))};
}

} // namespace dcs
