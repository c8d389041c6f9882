// The owner-drawn style lists: an item delegate and the closed field draw the samples of the
// style choosers through the painter context, y growing downward from the item's corner.
#include "graphics/ui/style_combos.h"

#include "graphics/model/style_choosers.h"
#include "platform/draw/qt/painter_context.h"

#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>

namespace dcs::graphics::ui {

namespace {

// These combo boxes show drawn samples instead of text. The base class takes one drawing function
// and uses it twice: the item delegate calls it for each row of the open list, and paintEvent()
// for the closed field. The line and fill lists supply just their entry count and a function that
// draws through a context placed at the item's corner. The remembered index changes in
// UpdateSelection(), so a dialog must call that on OK to take the user's choice.
constexpr int kItemHeight = 22;

class EntryDelegate : public QStyledItemDelegate {
public:
    EntryDelegate(StyleCombo::EntryDrawer draw, QObject* parent) : QStyledItemDelegate(parent), m_draw(std::move(draw)) {}

    // Paints the background, the sample and then the focus mark, so the mark lies on top. Save and
    // restore keep pen and brush changes made by the sample from reaching the next row.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        painter->fillRect(option.rect, (option.state & QStyle::State_Selected) ? QColor(204, 224, 255) : QColor(Qt::white));
        m_draw(*painter, option.rect, index.row());
        if (option.state & QStyle::State_Selected) {
            // The focus mark on the shrunk rectangle.
            painter->setPen(QPen(Qt::black, 1, Qt::DotLine));
            painter->setBrush(Qt::NoBrush);
            // For a 100 by 22 item the outline covers x 2 to 97 and y 2 to 19, leaving two pixels
            // free on each side.
            painter->drawRect(option.rect.adjusted(2, 2, -3, -3));
        }
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The width comes from the base class; the fixed height gives every sample the same room.
        return {QStyledItemDelegate::sizeHint(option, index).width(), kItemHeight};
    }

private:
    StyleCombo::EntryDrawer m_draw;
};

// The drawing context of an item rectangle: logical (0, 0) at its corner, y downward.
void drawInItem(QPainter& painter, const QRect& item, const std::function<void(DrawContext&, const CRect&)>& draw)
{
    // An item at (0, 44) maps logical (0, 0) to that point at scale 1, so samples need not know
    // their row.
    PainterContext dc(painter, Mapping{static_cast<double>(item.left()), static_cast<double>(item.top()), 1, 1});
    draw(dc, CRect{0, 0, item.width(), item.height()});
}

} // namespace

// The drawer is moved into the member first, and the delegate then gets a copy of the member, as
// the parameter is empty by then.
StyleCombo::StyleCombo(const QString& name, int entries, int selectedIndex, EntryDrawer drawEntry, QWidget* parent)
    : QComboBox(parent), m_selectedIndex(selectedIndex), m_drawEntry(std::move(drawEntry))
{
    setObjectName(name);
    setItemDelegate(new EntryDelegate(m_drawEntry, this));
    for (int i = 0; i < entries; ++i)
        addItem(" ");
    // Adding the first item makes Qt select it, so -1 must be set explicitly to show no choice.
    setCurrentIndex(selectedIndex >= 0 && selectedIndex < entries ? selectedIndex : -1);
    setMinimumSize(120, kItemHeight + 4);
}

int StyleCombo::UpdateSelection()
{
    m_selectedIndex = currentIndex();
    return m_selectedIndex;
}

void StyleCombo::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    painter.save();
    // The clip keeps a sample from running over the frame and the arrow. currentIndex() is -1 when
    // nothing is chosen, and the drawer receives that too.
    painter.setClipRect(field);
    m_drawEntry(painter, field, currentIndex());
    painter.restore();
}

CLineStyleCombo::CLineStyleCombo(int selectedIndex, QWidget* parent)
    : StyleCombo(
          "lineStyleList", kLineStyleEntries, selectedIndex,
          [](QPainter& p, const QRect& item, int entry) {
              if (entry < 0)
                  return; // the empty field shows nothing
              drawInItem(p, item, [entry](DrawContext& dc, const CRect& r) { DrawLineStyleEntry(dc, r, entry); });
          },
          parent)
{
}

CFillStyleCombo::CFillStyleCombo(int selectedIndex, QWidget* parent)
    : StyleCombo(
          "fillStyleList", kFillStyleEntries, selectedIndex,
          [](QPainter& p, const QRect& item, int entry) {
              // The empty field's -1 is passed on as well, so DrawFillStyleEntry decides what it
              // shows.
              drawInItem(p, item, [entry](DrawContext& dc, const CRect& r) { DrawFillStyleEntry(dc, r, entry); });
          },
          parent)
{
}

} // namespace dcs::graphics::ui
