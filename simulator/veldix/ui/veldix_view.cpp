// The link's list view and the painting of its rows.
#include "simulator/veldix/ui/veldix_view.h"

#include "simulator/veldix/core/list_rows.h"
#include "simulator/veldix/ui/qt_colour.h"

#include <QHeaderView>
#include <QPainter>
#include <QResizeEvent>
#include <QStyledItemDelegate>

namespace dcs::veldix {

namespace {

// Shows the relation entries as table rows and paints each cell itself. OnUpdate fills the cells
// with text and keeps a pointer to the caller's vector; while painting, the delegate goes back
// through entry() to that vector for the fill, and takes only the text from the cell. The vector
// must therefore outlive its use by the view. RefreshValues works on the vector passed to it and
// leaves the kept pointer alone.
class RowDelegate : public QStyledItemDelegate {
public:
    explicit RowDelegate(CVELDIX_COM_W8DCSView* view) : QStyledItemDelegate(view), m_view(view) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const RelationRecord* e = m_view->entry(index.row());
        // A row without an entry gets the default fills of RowFill.
        const RowFill fill = e ? RelationRowFill(*e) : RowFill{};
        const bool selected = (option.state & QStyle::State_Selected) != 0;
        p->save();
        p->fillRect(option.rect, qcolour(selected ? fill.selected : fill.normal));
        // The frame is put together cell by cell: each cell of the current row draws its top and
        // bottom, and only the first and last columns add the left and right ends.
        if (m_view->currentIndex().row() == index.row() && m_view->hasFocus()) {
            p->setPen(QColor(0, 255, 255));
            const QRect r = option.rect.adjusted(0, 0, -1, -1);
            p->drawLine(r.topLeft(), r.topRight());
            p->drawLine(r.bottomLeft(), r.bottomRight());
            if (index.column() == 0)
                p->drawLine(r.topLeft(), r.bottomLeft());
            if (index.column() == m_view->columnCount() - 1)
                p->drawLine(r.topRight(), r.bottomRight());
        }
        // Set after the frame, whose pen would otherwise colour the text too.
        p->setPen(selected ? option.palette.color(QPalette::HighlightedText) : QColor(Qt::black));
        p->drawText(option.rect, Qt::AlignCenter | Qt::TextSingleLine, index.data().toString());
        p->restore();
    }

private:
    CVELDIX_COM_W8DCSView* m_view;
};

} // namespace

CVELDIX_COM_W8DCSView::CVELDIX_COM_W8DCSView(QWidget* parent) : QTableWidget(parent)
{
    setObjectName("CVELDIX_COM_W8DCSView");
    setColumnCount(kListColumns);
    QStringList headers;
    for (const char* h : kColumnHeaders)
        headers << QString::fromUtf8(h);
    setHorizontalHeaderLabels(headers);
    for (int c = 0; c < kListColumns; ++c)
        horizontalHeaderItem(c)->setTextAlignment(Qt::AlignCenter);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setStretchLastSection(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    // setItemDelegate takes no ownership; the delegate is freed as a child of the view.
    setItemDelegate(new RowDelegate(this));
}

const RelationRecord* CVELDIX_COM_W8DCSView::entry(int row) const
{
    // Also covers painting before the first OnUpdate, when no vector is known yet.
    if (!m_relations || row < 0 || static_cast<std::size_t>(row) >= m_relations->size())
        return nullptr;
    return &(*m_relations)[static_cast<std::size_t>(row)];
}

void CVELDIX_COM_W8DCSView::OnUpdate(const std::vector<RelationRecord>& relations)
{
    // Set before the rows are made, so that any painting from here on finds the new entries.
    m_relations = &relations;
    clearContents();
    setRowCount(static_cast<int>(relations.size()));
    for (std::size_t i = 0; i < relations.size(); ++i) {
        const auto texts = RelationRowTexts(relations[i], static_cast<int>(i));
        for (int c = 0; c < kListColumns; ++c)
            setItem(static_cast<int>(i), c, new QTableWidgetItem(QString::fromStdString(texts[static_cast<std::size_t>(c)])));
    }
    setColumnWidths();
}

void CVELDIX_COM_W8DCSView::RefreshValues(const std::vector<RelationRecord>& relations, const CommandValues& commands)
{
    if (rowCount() == 0)
        return;
    // rowAt gives -1 where no row lies. With 3 rows in a tall viewport the bottom lookup gives -1
    // and last becomes 2; with rows 5 to 24 in sight only those 20 are visited.
    const int first = std::max(0, rowAt(0));
    int last = rowAt(viewport()->height() - 1);
    if (last < 0)
        last = rowCount() - 1;
    // The second test guards against a vector shorter than the table's present rows.
    for (int row = first; row <= last && static_cast<std::size_t>(row) < relations.size(); ++row) {
        const auto text = ValueDisplayText(relations[static_cast<std::size_t>(row)], commands);
        if (!text)
            continue;
        QTableWidgetItem* cell = item(row, kValueColumn);
        // Equal text is not written again, so a refresh changes only cells whose value differs.
        if (cell && cell->text().toStdString() != *text)
            cell->setText(QString::fromStdString(*text));
    }
}

void CVELDIX_COM_W8DCSView::setColumnWidths()
{
    std::array<int, kListColumns> header{};
    // Measured in the header's own font, which may differ from that of the cells.
    for (int c = 0; c < kListColumns; ++c)
        header[static_cast<std::size_t>(c)] =
            horizontalHeader()->fontMetrics().horizontalAdvance(QString::fromUtf8(kColumnHeaders[static_cast<std::size_t>(c)]));
    // The viewport's width leaves out the frame and a visible vertical scroll bar, so the columns
    // are fitted to the space the cells really have.
    const auto widths = ColumnWidths(viewport()->width(), header);
    for (int c = 0; c < kListColumns; ++c)
        setColumnWidth(c, widths[static_cast<std::size_t>(c)]);
}

void CVELDIX_COM_W8DCSView::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    setColumnWidths();
}

} // namespace dcs::veldix
