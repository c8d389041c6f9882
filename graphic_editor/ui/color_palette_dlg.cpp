// The palette window.
#include "graphic_editor/ui/color_palette_dlg.h"

#include "graphic_editor/doc/colour_tables.h"
#include "graphic_editor/doc/graphic_texts.h"
#include "platform/draw/qt/painter_context.h"

#include <QMouseEvent>
#include <QPainter>

namespace dcs::graphics {

// Shows the colour cells and the two current swatches, and turns mouse input into a new foreground
// or fill colour. Presses and double clicks both end the same way: the member is changed, the
// window is repainted and colourPicked is emitted, so a listener reads the finished pair from the
// public members.
CColorPaletteDlg::CColorPaletteDlg(CGraphicView* view, ui::DialogServices services, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_pView(view), m_services(std::move(services))
{
    setObjectName("paletteWindow");
    setWindowTitle(QString::fromUtf8(kPaletteTitle));
    setFixedSize(kPaletteClientWidth, kPaletteClientHeight);
    setModal(false);
    // Shown whenever a picture window becomes active: the main window keeps the keyboard.
    setAttribute(Qt::WA_ShowWithoutActivating);
}

QRect CColorPaletteDlg::GridRect() const
{
    return QRect(kPaletteMargin, kPaletteMargin, kPaletteGridWidth, kPaletteGridHeight);
}

namespace {

// CRect's right and bottom lie just outside the area while QRect's corners are inside it: 0 to 10
// becomes 0 to 9, still 10 wide.
QRect ToQRect(const CRect& r) { return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)); }

void Swatch(QPainter& p, const CRect& r, Color c)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(ToQColor(c));
    // A one pixel pen draws its right and bottom edges one pixel beyond the rectangle, hence the
    // shrink by one.
    p.drawRect(ToQRect(r).adjusted(0, 0, -1, -1));
}

} // namespace

void CColorPaletteDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect grid = GridRect();
    // Painted first, so the foreground swatch lies on top where the two overlap.
    Swatch(p, kPaletteFillSwatch, m_crFill);
    Swatch(p, kPaletteForeSwatch, m_crForeground);
    for (int column = 0; column < kPaletteColumns; ++column)
        for (int row = 0; row < kPaletteRows; ++row)
            p.fillRect(QRect(grid.left() + kPaletteCellSize * column, grid.top() + kPaletteCellSize * row,
                             kPaletteCellSize, kPaletteCellSize),
                       ToQColor(PaletteCellColour(column, row)));
    p.setPen(QPen(Qt::black, 1));
    const int right = grid.left() + kPaletteCellSize * kPaletteColumns;
    // The inclusive bound adds the closing edge: three rows of cells get four lines.
    for (int y = 0; y <= kPaletteGridHeight; y += kPaletteCellSize)
        p.drawLine(grid.left(), grid.top() + y, right, grid.top() + y);
    const int bottom = height() - kPaletteMargin;
    for (int x = 0; x <= kPaletteCellSize * kPaletteColumns; x += kPaletteCellSize)
        p.drawLine(grid.left() + x, grid.top(), grid.left() + x, bottom);
}

Color CColorPaletteDlg::ColourAt(QPoint p)
{
    // Renders the window again and reads the pixel, so a click on a grid line takes the line's
    // black and not a cell's colour. The point must lie inside the window.
    const QColor c = grab().toImage().pixelColor(p);
    return Rgb(c.red(), c.green(), c.blue());
}

void CColorPaletteDlg::moveEvent(QMoveEvent* event)
{
    QDialog::moveEvent(event);
    emit moved();
}

void CColorPaletteDlg::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (!GridRect().contains(at))
        return;
    if (event->button() == Qt::LeftButton)
        m_crForeground = ColourAt(at);
    else if (event->button() == Qt::RightButton)
        m_crFill = ColourAt(at);
    else
        return;
    update();
    emit colourPicked();
}

void CColorPaletteDlg::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!m_services.chooseColour)
        return;
    // Unlike a press, a double click counts anywhere in the window. Its first press has already
    // been handled as a single click, so over a cell the colour dialog starts from the colour just
    // taken.
    const bool fill = event->button() == Qt::RightButton;
    if (!fill && event->button() != Qt::LeftButton)
        return;
    const auto chosen = m_services.chooseColour(fill ? m_crFill : m_crForeground, this);
    if (!chosen)
        return;
    (fill ? m_crFill : m_crForeground) = *chosen;
    update();
    emit colourPicked();
}

} // namespace dcs::graphics
