// The drawing context over a QPainter on which block faces and picture objects paint: the stored
// pens, brushes and fonts, logical units mapped to the painter's coordinates by a mapping the
// caller sets (origin and scale; a negative y scale makes y grow upward, a positive one downward as
// in pictures), shapes at whole pixels without smoothing and with the right and bottom edges left
// out, as the original drawing had them. Text needs a running QGuiApplication.
#pragma once

#include "platform/draw/draw_context.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace dcs {

// Logical to painter coordinates: painter = origin + logical * scale.
struct Mapping {
    double originX = 0;
    double originY = 0;
    double scaleX = 1;
    double scaleY = -1; // negative: y grows upward
    friend bool operator==(const Mapping&, const Mapping&) = default;
};

inline QColor ToQColor(Color c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

class PainterContext : public DrawContext {
public:
    // Default state: black solid pen of width 1, white brush, Arial of height 16, black text.
    explicit PainterContext(QPainter& painter, const Mapping& mapping = {}, bool printing = false);

    void SetMapping(const Mapping& mapping) { m_mapping = mapping; }
    const Mapping& mapping() const { return m_mapping; }
    QPoint LPtoDP(CPoint p) const;
    CPoint DPtoLP(QPoint p) const;
    // The painter pixels a logical rectangle covers (normalised; right and bottom edges left out).
    QRect LPtoDP(const CRect& r) const;

    void SetPen(const LogPen& pen) override;
    void SetNullPen() override;
    void SetBrush(const LogBrush& brush) override;
    void SetNullBrush() override;
    void Save() override;
    void Restore() override;
    void Line(CPoint from, CPoint to) override;
    void Polyline(const std::vector<CPoint>& points) override;
    void Polygon(const std::vector<CPoint>& points) override;
    void Rectangle(const CRect& r) override;
    void Ellipse(const CRect& r) override;
    void RoundRect(const CRect& r, int cornerWidth, int cornerHeight) override;
    // Arcs and pies turn as the logical angle decreases: anticlockwise on the screen when y grows
    // downward, clockwise when it grows upward.
    void Arc(const CRect& r, CPoint start, CPoint end) override;
    void Pie(const CRect& r, CPoint start, CPoint end) override;
    void FillRect(const CRect& r, Color color) override;
    // Exclusive-or with white: the pixels' colours inverted (on raster devices; a printer ignores it).
    void InvertRect(const CRect& r) override;
    void SetPixel(CPoint p, Color color) override;
    void StretchImage(const CRect& r, const RgbImage& image) override;
    // Face through the font map ("@" before a face writes wide characters upright in text turned by
    // its escapement, as vertical writing has them), height as below, width as the average character
    // width (0: the face's own), weight, italic, underline, strike-out and escapement.
    void SetFont(const LogFont& font) override;
    void SetBackground(bool opaque, Color color) override;
    // A positive height is the cell height (ascent + descent), a negative one the em height, in
    // logical units; 0 takes the default height.
    void SetFont(const std::string& face, int height) override;
    void SetTextColor(Color color) override;
    // Unturned, an opaque background fills the pixels of the text's box (x, y, x + TextWidth,
    // y + TextHeight) at the mapping, as a rectangle of those units is filled.
    void Text(int x, int y, const std::string& utf8) override;
    int TextWidth(const std::string& utf8) override;
    int TextHeight() override;
    // The cell (with its opaque background) and the bounding rectangles of the glyphs as Text lays
    // them out, in painter pixels rounded outward, then in the logical units that cover them.
    CRect TextBounds(int x, int y, const std::string& utf8) override;
    void IntersectClipRect(const CRect& r) override;
    void ResetClip() override;
    // The painter's device, within the painter's clipping, in logical units (whole units, rounded
    // outward).
    std::optional<CRect> ClipBox() const override;
    std::optional<std::vector<CRect>> ClipRects() const override;
    bool IsPrinting() const override { return m_printing; }
    // One pixel is 1 / scale units each way; a pen of width w is w x the across scale pixels wide,
    // rounded (one pixel at the least).
    PixelExtent LogicalPixel() const override;
    int PenPixels(int width) const override;

    // The font of the current description at the current scale, in painter pixels (not turned).
    QFont CurrentFont() const;

private:
    struct State {
        LogPen pen;
        bool nullPen = false;
        LogBrush brush{BS_SOLID, Rgb(255, 255, 255), 0};
        LogFont font = PlainFont("Arial", 16);
        Color textColor = 0;
        bool opaqueBackground = false;
        Color background = Rgb(255, 255, 255);
    };
    static LogFont PlainFont(const std::string& face, int height);
    int penWidth() const;
    void applyPen();
    void applyBrush();
    bool hasPen() const { return !m_state.nullPen && m_state.pen.style != PS_NULL; }
    QPolygon devicePoints(const std::vector<CPoint>& points) const;
    // The outline path of a shape over `pixels`: pen centred on it (inside it for PS_INSIDEFRAME).
    QRect outline(const QRect& pixels) const;
    // The painter's start angle and signed span (sixteenths of a degree) of the curve from the
    // radial through `start` to the one through `end` of the ellipse.
    std::pair<int, int> arcAngles(const QRectF& ellipse, CPoint start, CPoint end) const;
    // The ellipse of an arc or a pie over `pixels`.
    QRectF curveEllipse(const QRect& pixels) const;
    // One run of a text as Text draws it, in the text's own coordinates (origin at its top-left
    // corner, x along its line): drawn from `baseline` after `turn`.
    struct TextRun {
        QTransform turn;
        QPointF baseline;
        QString text;
    };
    // The runs of `text` in order: the whole text, or, written upright, each wide character turned
    // back in its cell and the runs of other characters between them.
    void forEachTextRun(const QString& text, const QFontMetricsF& metrics, bool upright, int escapement,
                        const std::function<void(const TextRun&)>& each) const;
    // The text's own coordinates in painter coordinates: at the logical point, turned
    // anticlockwise on the screen by the escapement.
    QTransform textPlacement(int x, int y, int escapement) const;
    // The cell a text at (x, y) fills with an opaque background, in its own coordinates: unturned,
    // the pixels of its box (x, y, x + TextWidth, y + TextHeight); turned, its advance and height
    // rounded to pixels.
    QRectF textCell(int x, int y, const QString& text, const QFontMetricsF& metrics, int escapement) const;
    // The whole logical units that cover an area of painter coordinates.
    CRect logicalCover(const QRectF& area) const;

    QPainter& m_painter;
    Mapping m_mapping;
    bool m_printing;
    State m_state;
    std::vector<State> m_saved;
};

} // namespace dcs
