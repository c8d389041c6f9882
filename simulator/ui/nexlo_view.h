// CNexloView, the point tree pane: a form whose tree control (1000) fills it and shows the DCS
// points by station and by data type; selecting a point selects it in the DCS list. It also
// serves the frame's search with LocateDcsPoint.
#pragma once

#include "simulator/ui/nexlo_views.h"

#include <QWidget>

class QTreeView;

namespace dcs::simulator {

class PointTreeModel;

class CNexloView : public QWidget {
public:
    static constexpr int kTemplate = 101;
    static constexpr int kTreeId = 1000;

    CNexloView(NexloViews& views, QWidget* parent = nullptr);

    void OnInitialUpdate();
    void OnUpdate();
    // Type codes 1 AO, 2 DO, 3 AI, 4 DI, 5 RT, 6 TC.
    bool LocateDcsPoint(std::int32_t number, int typeCode);

    QTreeView* tree() const { return m_tree; }

private:
    void selectionChanged(const QModelIndex& current);

    NexloViews& m_views;
    QTreeView* m_tree = nullptr;
    PointTreeModel* m_model = nullptr;
};

} // namespace dcs::simulator
