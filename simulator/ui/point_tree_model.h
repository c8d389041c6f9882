// The Qt model of the point tree: its items and points looked up in the editing model's tree.
#pragma once

#include "simulator/editing/point_tree.h"

#include <QAbstractItemModel>

namespace dcs::simulator {

class PointTreeModel : public QAbstractItemModel, public RowsObserver {
public:
    PointTreeModel(PointTree& tree, QObject* parent);
    ~PointTreeModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // A point's item: its parent item's node and its row under it; nothing for other items.
    struct PointAt {
        int parent = -1;
        int row = -1;
    };
    std::optional<PointAt> pointAt(const QModelIndex& index) const;

    void beginReset() override { beginResetModel(); }
    void endReset() override { endResetModel(); }
    void beginInsert(int, int) override {}
    void endInsert() override {}
    void beginRemove(int, int) override {}
    void endRemove() override {}
    void rowsChanged(int, int) override {}

private:
    QModelIndex nodeIndex(int id) const;

    PointTree& m_tree;
};

} // namespace dcs::simulator
