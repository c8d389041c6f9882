// Qt models of the three editing lists: each looks its rows up in the editing model (no item per
// row) and follows its changes; the colours of a row come as roles for the row delegate.
#pragma once

#include "simulator/editing/nexlo_editing.h"
#include "simulator/ui/row_roles.h"

#include <QAbstractTableModel>
#include <QColor>

#include <span>

namespace dcs::simulator {

QColor qColour(COLORREF colour);

// The common part: the column headers, the texts and colours of the rows, the observer.
class ListRowsModel : public QAbstractTableModel, public RowsObserver {
public:
    ListRowsModel(std::span<const char* const> headers, QObject* parent);

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void beginReset() override { beginResetModel(); }
    void endReset() override { endResetModel(); }
    void beginInsert(int first, int count) override { beginInsertRows({}, first, first + count - 1); }
    void endInsert() override { endInsertRows(); }
    void beginRemove(int first, int count) override { beginRemoveRows({}, first, first + count - 1); }
    void endRemove() override { endRemoveRows(); }
    void rowsChanged(int first, int last) override;

protected:
    virtual std::string cellText(int row, int column) const = 0;
    virtual RowColours rowColours(int row, bool selected) const = 0;
    virtual QVariant rowData(int row, int role) const = 0;

private:
    std::vector<QString> m_headers;
};

// The model of one list; the roles beyond texts and colours are the list's own.
template <class List>
class ListModel : public ListRowsModel {
public:
    ListModel(List& list, QObject* parent) : ListRowsModel(List::kHeaders, parent), m_list(list)
    {
        m_list.setObserver(this);
    }
    ~ListModel() override { m_list.setObserver(nullptr); }
    ListModel(const ListModel&) = delete;
    ListModel& operator=(const ListModel&) = delete;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_list.size(); }

private:
    std::string cellText(int row, int column) const override { return m_list.text(row, column); }
    RowColours rowColours(int row, bool selected) const override { return m_list.colours(row, selected); }
    QVariant rowData(int row, int role) const override;

    List& m_list;
};

template <>
QVariant ListModel<RelationList>::rowData(int row, int role) const;
template <>
QVariant ListModel<SimulatorPointList>::rowData(int row, int role) const;
template <>
QVariant ListModel<DcsPointList>::rowData(int row, int role) const;

using RelationListModel = ListModel<RelationList>;
using SimulatorPointModel = ListModel<SimulatorPointList>;
using DcsPointModel = ListModel<DcsPointList>;

} // namespace dcs::simulator
