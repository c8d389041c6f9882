// The colour combo box.
#include "graphics/ui/color_combo_box.h"

#include "graphics/model/combo_colours.h"
#include "platform/draw/qt/painter_context.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QStylePainter>

namespace dcs::graphics {

namespace {

// One entry: its colour in the item shrunk by 3, the focus mark when selected, a black frame shrunk by 2.
void PaintEntry(QPainter& p, const QRect& item, Color colour, bool selected)
{
    // A 60 by 20 item at the origin is filled over x 3 to 56 and y 3 to 16.
    p.fillRect(item.adjusted(3, 3, -3, -3), ToQColor(colour));
    if (selected) {
        QPen focus(Qt::black, 1, Qt::DotLine);
        p.setPen(focus);
        p.setBrush(Qt::NoBrush);
        // drawRect with a one-pixel pen covers one pixel more than the rectangle's width and
        // height, hence -4 instead of -3: the dots lie on the outermost pixels of the fill.
        p.drawRect(item.adjusted(3, 3, -4, -4));
    }
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    // For the same reason -3 puts the frame at x 2 and 57 of a 60-pixel item, just outside the
    // fill.
    p.drawRect(item.adjusted(2, 2, -3, -3));
}

// Paints a list row by using its row number as the index into the box's m_colors, so items and
// colours must stay in the same order.
class EntryDelegate : public QStyledItemDelegate {
public:
    // Owned by the box.
    explicit EntryDelegate(CColorComboBox& box) : QStyledItemDelegate(&box), m_box(box) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int entry = index.row();
        // A row without a colour is painted as 0, which keeps the vector access in range.
        const Color c = entry >= 0 && entry < static_cast<int>(m_box.m_colors.size()) ? m_box.m_colors[entry] : 0;
        // PaintEntry leaves a margin two pixels wide, so the background is filled first.
        p->fillRect(option.rect, option.palette.base());
        PaintEntry(*p, option.rect, c, (option.state & QStyle::State_Selected) != 0);
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return QSize(60, 20); }

private:
    const CColorComboBox& m_box;
};

} // namespace

CColorComboBox::CColorComboBox(int initialSelection, QWidget* parent) : QComboBox(parent), m_nInitialSel(initialSelection)
{
    setObjectName("colorCombo");
    const auto& fixed = ComboColours();
    m_colors.assign(fixed.begin(), fixed.end());
    const QColor text = QApplication::palette().color(QPalette::WindowText);
    // The text colour is read once here, so a later palette change does not alter this entry.
    m_colors.push_back(Rgb(text.red(), text.green(), text.blue()));
    setItemDelegate(new EntryDelegate(*this));
    // Each colour gets one item with blank text, since the delegate paints the colour itself.
    for (std::size_t k = 0; k < m_colors.size(); ++k)
        addItem(" ");
    setCurrentIndex(m_nInitialSel);
    setMinimumWidth(80);
}

Color CColorComboBox::GetSelectedColor() const
{
    const int entry = currentIndex();
    return entry >= 0 && entry < static_cast<int>(m_colors.size()) ? m_colors[entry] : 0;
}

void CColorComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    p.drawComplexControl(QStyle::CC_ComboBox, option);
    // The edit field rectangle leaves out the arrow, which the entry would otherwise paint over.
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // With nothing selected GetSelectedColor returns 0, which would look like a chosen black, so
    // the field stays empty.
    if (currentIndex() >= 0)
        PaintEntry(p, field, GetSelectedColor(), hasFocus());
}

} // namespace dcs::graphics
