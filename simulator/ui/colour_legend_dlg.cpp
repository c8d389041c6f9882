// The colour legend dialog.
#include "simulator/ui/colour_legend_dlg.h"
#include "simulator/ui/dialog_buttons.h"

#include <QColorDialog>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace dcs::simulator {

namespace {

// Paints a two-column table of texts and colours and lets a left click in a colour cell replace
// that row's colour. Painting and hit testing both take their geometry from client(), so they
// agree after a resize. A click hands the colour sampled from the screen to the chooser, the
// answer goes into the dialog's own legend, and runColourLegend copies that legend out after OK.
// COLORREF keeps red in its lowest byte, so 0x0000FF is pure red.
QColor qcolor(COLORREF c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }
COLORREF colorref(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }
// LegendRect leaves out its right and bottom edges while this QRect constructor includes its
// second corner, hence the minus one: left 10 and right 20 cover x 10 to 19, a width of 10.
QRect qrect(const LegendRect& r) { return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)); }

} // namespace

std::optional<COLORREF> chooseColour(COLORREF initial, QWidget* parent)
{
    QColorDialog dialog(qcolor(initial), parent);
    dialog.setObjectName("colourDialog");
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return colorref(dialog.selectedColor());
}

CColourLegendDlg::CColourLegendDlg(ColourLegend legend, ColourChooser choose, QWidget* parent)
    : QDialog(parent), m_legend(legend), m_choose(std::move(choose))
{
    setObjectName("dialog133");
    setWindowTitle(QString::fromUtf8(ColourLegend::kCommandText));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(7, 7, 7, 7);
    layout->addStretch(1);
    layout->addLayout(okCancelButtons(this));
    const int row = fontMetrics().height() + 11; // the text starts 8 below the row's top, 3 above its bottom
    // With a font height of 16 a row takes 27, so 17 rows plus 40 give a height of 499.
    resize(360, row * ColourLegend::kRowCount + 40);
}

LegendRect CColourLegendDlg::client() const { return {0, 0, width(), height()}; }

void CColourLegendDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const ColourLegend::Layout l = ColourLegend::layout(client());
    const int bottom = l.top + ColourLegend::kRowCount * l.rowHeight;
    p.setPen(palette().color(QPalette::WindowText));
    for (int x : {l.x0, l.x1, l.x2})
        p.drawLine(x, l.top, x, bottom);
    // One line more than there are rows, because the last row needs its lower edge too.
    for (int i = 0; i <= ColourLegend::kRowCount; ++i)
        p.drawLine(l.x0, l.top + i * l.rowHeight, l.x2, l.top + i * l.rowHeight);
    for (int i = 0; i < ColourLegend::kRowCount; ++i) {
        p.drawText(qrect(l.textRect(i)), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                   QString::fromUtf8(ColourLegend::kRowTexts[static_cast<std::size_t>(i)]));
        p.fillRect(qrect(l.colourRect(i)), qcolor(m_legend.colour(i)));
    }
}

void CColourLegendDlg::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        // Calling an empty std::function throws, so without a chooser the click changes nothing.
        if (const auto row = ColourLegend::rowAt(client(), at.x(), at.y()); row && m_choose) {
            // The colour under the click point: the cell's colour, or the background or a line
            // where the click misses the cell.
            const QColor under = grab(QRect(at, QSize(1, 1))).toImage().pixelColor(0, 0);
            if (const auto chosen = m_choose(colorref(under), this)) {
                m_legend.setColour(*row, *chosen);
                update();
            }
        }
    }
    QDialog::mousePressEvent(event);
}

bool runColourLegend(std::array<COLORREF, 16>& documentColours, COLORREF invalidColour, const ColourChooser& choose,
                     QWidget* parent)
{
    CColourLegendDlg dialog(ColourLegend(documentColours, invalidColour), choose, parent);
    // Cancel leaves documentColours as it was, since the choices made so far live in the dialog's
    // legend.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.legend().applyTo(documentColours);
    return true;
}

} // namespace dcs::simulator
