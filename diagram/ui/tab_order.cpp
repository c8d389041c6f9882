// The Tab order of a window as its layouts place its controls.
#include "diagram/ui/tab_order.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLayout>
#include <QWidget>

#include <algorithm>
#include <tuple>
#include <vector>

namespace dcs::diagram {

namespace {

void collect(QLayout& layout, std::vector<QWidget*>& controls);

void collect(QLayoutItem& item, std::vector<QWidget*>& controls)
{
    if (QWidget* w = item.widget()) {
        if (w->isWindow())
            return;
        // A control that takes the keyboard is one stop, whatever it holds (a list's view, a box's edit).
        if ((w->focusPolicy() & Qt::TabFocus) != 0) {
            controls.push_back(w);
            return;
        }
        // A part (a group box, a row of its own): its controls as its layout places them.
        if (QLayout* inner = w->layout())
            collect(*inner, controls);
    } else if (QLayout* inner = item.layout()) {
        collect(*inner, controls);
    }
}

void collect(QLayout& layout, std::vector<QWidget*>& controls)
{
    if (auto* grid = qobject_cast<QGridLayout*>(&layout)) {
        std::vector<std::tuple<int, int, int>> cells; // row, column, index
        for (int i = 0; i < grid->count(); ++i) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            cells.emplace_back(row, column, i);
        }
        std::sort(cells.begin(), cells.end());
        for (const auto& [row, column, i] : cells)
            collect(*grid->itemAt(i), controls);
        return;
    }
    const auto* box = qobject_cast<QBoxLayout*>(&layout);
    const bool reversed =
        box && (box->direction() == QBoxLayout::RightToLeft || box->direction() == QBoxLayout::BottomToTop);
    const int n = layout.count();
    for (int k = 0; k < n; ++k)
        if (QLayoutItem* item = layout.itemAt(reversed ? n - 1 - k : k))
            collect(*item, controls);
}

} // namespace

void OrderTabsAsLaidOut(QWidget& window)
{
    std::vector<QWidget*> controls;
    if (QLayout* layout = window.layout())
        collect(*layout, controls);
    for (std::size_t i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls[i - 1], controls[i]);
}

} // namespace dcs::diagram
