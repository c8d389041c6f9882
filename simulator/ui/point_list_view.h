// The common part of the two point lists (simulator and DCS points): a left double-click picks a
// point for the relation list, a right click on a row shows the point's relation or opens the
// links dialog at the click.
#pragma once

#include "simulator/ui/nexlo_list_view.h"
#include "simulator/ui/nexlo_views.h"

namespace dcs::simulator {

class PointListView : public NexloListView {
public:
    PointListView(NexloViews& views, QWidget* parent);

protected:
    // The double-click of the list's own kind, with the row hit (if any).
    virtual void pick(std::optional<int> row) = 0;
    // The right click on a row: the links dialog to open, if any.
    virtual std::optional<PointLinksRequest> pointLinks(int row) = 0;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

    NexloViews& m_views;
};

} // namespace dcs::simulator
