// Qt models of the three editing lists.
#include "simulator/ui/list_models.h"

namespace dcs::simulator {

// Feeds the editing lists to Qt's table views without copying their rows. The model's data()
// answers the text, alignment and colour roles itself through cellText and rowColours, and hands
// other roles to the rowData specialisation of the list. The lists report changes through the
// observer calls, which become model signals, so a begin call must be followed by its end call.
QColor qColour(COLORREF colour)
{
    // A COLORREF keeps red in its lowest byte: 0x00FF8040 gives red 0x40, green 0x80 and blue
    // 0xFF.
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

ListRowsModel::ListRowsModel(std::span<const char* const> headers, QObject* parent) : QAbstractTableModel(parent)
{
    for (const char* h : headers)
        m_headers.push_back(QString::fromUtf8(h));
}

int ListRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_headers.size());
}

QVariant ListRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return m_headers[static_cast<std::size_t>(section)];
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

QVariant ListRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole: return QString::fromStdString(cellText(index.row(), index.column()));
    case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    case DrawnRole: return rowColours(index.row(), false).drawn;
    case FillRole: return qColour(rowColours(index.row(), false).fill);
    case SelectedFillRole: return qColour(rowColours(index.row(), true).fill);
    default: return rowData(index.row(), role);
    }
}

void ListRowsModel::rowsChanged(int first, int last)
{
    // Both ends are inclusive, and no roles are named, so a view takes texts and colours alike as
    // changed across the full width of these rows.
    emit dataChanged(index(first, 0), index(last, columnCount() - 1));
}

template <>
QVariant ListModel<RelationList>::rowData(int, int) const
{
    return {};
}

template <>
QVariant ListModel<SimulatorPointList>::rowData(int row, int role) const
{
    return role == ItemDataRole ? QVariant(m_list.row(row).itemData) : QVariant();
}

template <>
QVariant ListModel<DcsPointList>::rowData(int row, int role) const
{
    const DcsRow& r = m_list.row(row);
    switch (role) {
    case ItemDataRole: return r.itemData();
    case KindRole: return r.kind;
    case MarkRole: return r.mark;
    case NumberRole: return r.number;
    default: return {};
    }
}

} // namespace dcs::simulator
