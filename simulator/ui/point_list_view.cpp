// The common part of the two point lists.
#include "simulator/ui/point_list_view.h"
#include "simulator/ui/point_links_dlg.h"

#include <QMouseEvent>

namespace dcs::simulator {

// Turns mouse events into calls on the derived list's pick and pointLinks, after the base list has
// handled the event itself.
PointListView::PointListView(NexloViews& views, QWidget* parent) : NexloListView(parent), m_views(views) {}

void PointListView::mousePressEvent(QMouseEvent* event)
{
    NexloListView::mousePressEvent(event);
    if (event->button() != Qt::RightButton)
        return;
    // The dialog opens only if a row was hit and the derived list returns a request for it.
    if (const auto row = hitRow(event->position().toPoint()))
        if (const auto request = pointLinks(*row))
            openPointLinks(m_views.editing, *request, event->globalPosition().toPoint(), this);
}

void PointListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    NexloListView::mouseDoubleClickEvent(event);
    // pick is called even when no row was hit, with an empty optional.
    if (event->button() == Qt::LeftButton)
        pick(hitRow(event->position().toPoint()));
}

} // namespace dcs::simulator
