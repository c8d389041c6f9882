// The Qt model of the point tree. An item's internal id is its node id times two; a point's is its
// parent node's id times two plus one.
#include "simulator/ui/point_tree_model.h"
#include "simulator/ui/row_roles.h"

#include <algorithm>

namespace dcs::simulator {

namespace {

// Presents the editing model's point tree to Qt without storing items of its own: each index
// carries a number from which node and kind are recovered. Node 5 has id 10 and every point under
// it id 11, the row telling the points apart; halving either gives 5. index builds these ids,
// while parent, rowCount, data and pointAt decode them. The tree reports resets to this model
// through the observer interface.
bool isPoint(quintptr id) { return (id & 1u) != 0; }
int nodeOf(quintptr id) { return static_cast<int>(id >> 1); }

} // namespace

PointTreeModel::PointTreeModel(PointTree& tree, QObject* parent) : QAbstractItemModel(parent), m_tree(tree)
{
    // The destructor takes the registration back, so that the tree does not call a destroyed
    // model; the tree must therefore outlive the model.
    m_tree.setObserver(this);
}

PointTreeModel::~PointTreeModel() { m_tree.setObserver(nullptr); }

QModelIndex PointTreeModel::nodeIndex(int id) const
{
    const PointTree::Node& n = m_tree.node(id);
    // A negative parent marks a top-level node, whose siblings are the tree's top items.
    const std::vector<int>& siblings = n.parent < 0 ? m_tree.topItems() : m_tree.node(n.parent).children;
    // Qt needs the row, which the node does not store, so it is found by searching the siblings.
    const auto at = std::find(siblings.begin(), siblings.end(), id);
    return createIndex(static_cast<int>(at - siblings.begin()), 0, static_cast<quintptr>(id) << 1);
}

QModelIndex PointTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid()) {
        const auto& top = m_tree.topItems();
        return static_cast<std::size_t>(row) < top.size()
                   ? createIndex(row, 0, static_cast<quintptr>(top[static_cast<std::size_t>(row)]) << 1)
                   : QModelIndex();
    }
    if (isPoint(parent.internalId()))
        return {};
    const int id = nodeOf(parent.internalId());
    const PointTree::Node& n = m_tree.node(id);
    if (static_cast<std::size_t>(row) < n.children.size())
        return createIndex(row, 0, static_cast<quintptr>(n.children[static_cast<std::size_t>(row)]) << 1);
    // The row is used as the position in points with no offset for children, so the numbering
    // relies on a node holding one or the other, not both.
    if (static_cast<std::size_t>(row) < n.points.size())
        return createIndex(row, 0, (static_cast<quintptr>(id) << 1) | 1u);
    return {};
}

QModelIndex PointTreeModel::parent(const QModelIndex& child) const
{
    if (!child.isValid())
        return {};
    const int id = nodeOf(child.internalId());
    // A point's id already names its parent, so halving it is enough; a node has to look its
    // parent up in the tree.
    if (isPoint(child.internalId()))
        return nodeIndex(id);
    const int parentId = m_tree.node(id).parent;
    return parentId < 0 ? QModelIndex() : nodeIndex(parentId);
}

int PointTreeModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return static_cast<int>(m_tree.topItems().size());
    if (parent.column() != 0 || isPoint(parent.internalId()))
        return 0;
    const PointTree::Node& n = m_tree.node(nodeOf(parent.internalId()));
    return static_cast<int>(n.children.size() + n.points.size());
}

int PointTreeModel::columnCount(const QModelIndex&) const { return 1; }

QVariant PointTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != ItemDataRole))
        return {};
    const int id = nodeOf(index.internalId());
    if (isPoint(index.internalId())) {
        // The item data of a point is its point number, that of a node the node's own data value.
        if (role == ItemDataRole)
            return m_tree.pointNumber(id, index.row());
        return QString::fromStdString(m_tree.pointText(id, index.row()));
    }
    const PointTree::Node& n = m_tree.node(id);
    return role == ItemDataRole ? QVariant(n.data) : QVariant(QString::fromStdString(n.text));
}

std::optional<PointTreeModel::PointAt> PointTreeModel::pointAt(const QModelIndex& index) const
{
    if (!index.isValid() || !isPoint(index.internalId()))
        return std::nullopt;
    return PointAt{nodeOf(index.internalId()), index.row()};
}

} // namespace dcs::simulator
