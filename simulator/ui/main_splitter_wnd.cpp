// The main frame's splitter of three columns.
#include "simulator/ui/main_splitter_wnd.h"

#include <QApplication>

#include <algorithm>

namespace dcs::simulator {

CMainSplitterWnd::CMainSplitterWnd(QWidget* parent) : QSplitter(Qt::Horizontal, parent)
{
    setObjectName("CMainSplitterWnd");
    // Dragging a handle cannot squeeze a column to nothing, so a column disappears only through
    // HideColumn, which keeps m_hidden in step.
    setChildrenCollapsible(false);
}

int CMainSplitterWnd::room() const
{
    int shown = 0;
    for (int c = 0; c < count(); ++c)
        if (!widget(c)->isHidden())
            ++shown;
    // Handles lie between shown columns only: 1008 pixels with handles of 4 leave 1000 for three
    // columns and 1004 for two.
    return std::max(0, (orientation() == Qt::Horizontal ? width() : height()) - handleWidth() * std::max(0, shown - 1));
}

void CMainSplitterWnd::layOut(std::array<int, kColumns> widths)
{
    // Finds the last shown column, which takes the rest. It relies on m_hidden being up to date,
    // so callers change the flags first. With widths 200, 300, 500 in a room of 1004 and the first
    // column hidden, the result is 0, 300, 704.
    int last = -1;
    for (int c = 0; c < kColumns && c < count(); ++c)
        if (!m_hidden[static_cast<std::size_t>(c)])
            last = c;
    int used = 0;
    for (int c = 0; c < kColumns; ++c) {
        if (m_hidden[static_cast<std::size_t>(c)])
            widths[static_cast<std::size_t>(c)] = 0;
        else if (c != last)
            used += widths[static_cast<std::size_t>(c)];
    }
    if (last >= 0)
        widths[static_cast<std::size_t>(last)] = std::max(0, room() - used);
    setSizes(QList<int>(widths.begin(), widths.end()));
}

void CMainSplitterWnd::setColumnWidths(const std::array<int, kColumns>& widths) { layOut(widths); }

void CMainSplitterWnd::HideColumn(int column)
{
    if (column < 0 || column >= kColumns || column >= count() || m_hidden[static_cast<std::size_t>(column)])
        return;
    // The widths are read before the pane is hidden, since a hidden pane reports 0 and its width
    // would be lost.
    const QList<int> now = sizes();
    std::array<int, kColumns> widths{};
    for (int c = 0; c < kColumns && c < now.size(); ++c)
        widths[static_cast<std::size_t>(c)] = now[c];
    m_savedWidth[static_cast<std::size_t>(column)] = widths[static_cast<std::size_t>(column)];
    // The focus leaves the column for the next shown one.
    QWidget* pane = widget(column);
    // Asked before hide(), because hiding a widget takes the focus away from it.
    const bool hadFocus = pane->isAncestorOf(QApplication::focusWidget());
    m_hidden[static_cast<std::size_t>(column)] = true;
    ++m_nHidden;
    pane->hide();
    if (hadFocus)
        for (int step = 1; step < kColumns; ++step) {
            // The search wraps round: from column 1 it tries 2, then 0. With no column left the
            // focus is not set.
            const int next = (column + step) % kColumns;
            if (next < count() && !m_hidden[static_cast<std::size_t>(next)]) {
                widget(next)->setFocus();
                break;
            }
        }
    // Comes after hide(), as room() counts the panes that are not hidden.
    layOut(widths);
}

void CMainSplitterWnd::ShowColumn(int column)
{
    if (column < 0 || column >= kColumns || column >= count() || !m_hidden[static_cast<std::size_t>(column)])
        return;
    const QList<int> now = sizes();
    std::array<int, kColumns> widths{};
    for (int c = 0; c < kColumns && c < now.size(); ++c)
        widths[static_cast<std::size_t>(c)] = now[c];
    widths[static_cast<std::size_t>(column)] = m_savedWidth[static_cast<std::size_t>(column)];
    m_hidden[static_cast<std::size_t>(column)] = false;
    --m_nHidden;
    // The pane is shown before the layout so that room() allows for its handle.
    widget(column)->show();
    layOut(widths);
}

} // namespace dcs::simulator
