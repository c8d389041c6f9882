// The point tree pane.
#include "simulator/ui/nexlo_view.h"
#include "simulator/ui/point_tree_model.h"

#include <QHeaderView>
#include <QTreeView>
#include <QVBoxLayout>

namespace dcs::simulator {

// Shows the editing model's point tree in a QTreeView and reports the user's choice back to it. A
// change of the current item runs through selectionChanged, where PointTreeModel turns the index
// into a parent and row for SelectPoint. Updates and point location are passed on to the shared
// NexloViews, which must outlive this pane.
CNexloView::CNexloView(NexloViews& views, QWidget* parent) : QWidget(parent), m_views(views)
{
    setObjectName("CNexloView");
    m_tree = new QTreeView(this);
    m_tree->setObjectName(QString("tree%1").arg(kTreeId));
    m_tree->header()->hide();
    m_tree->setUniformRowHeights(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_model = new PointTreeModel(views.editing.tree(), this);
    m_tree->setModel(m_model);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree);
    // Must follow setModel, which creates the selection model connected here.
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { selectionChanged(current); });
}

void CNexloView::OnInitialUpdate() { m_views.tree = this; }

void CNexloView::OnUpdate() { m_views.editing.tree().OnUpdate(); }

bool CNexloView::LocateDcsPoint(std::int32_t number, int typeCode)
{
    return m_views.editing.dcsPoints().LocateDcsPoint(number, typeCode);
}

void CNexloView::selectionChanged(const QModelIndex& current)
{
    // An index without a point leaves the editing model's selection untouched.
    if (const auto point = m_model->pointAt(current))
        m_views.editing.tree().SelectPoint(point->parent, point->row);
}

} // namespace dcs::simulator
