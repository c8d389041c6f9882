// The relation list pane.
#include "simulator/ui/data_relation_view.h"
#include "simulator/editing/column_widths.h"
#include "simulator/ui/emluator_data_base_view.h"
#include "simulator/ui/kr7700_data_base_view.h"
#include "simulator/ui/list_models.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace dcs::simulator {

// Shows the relations and turns a name typed on a cell into a pick in one of the two point lists.
// A click runs through startEdit, which places one shared line editor over the cell; Enter, loss
// of focus or a click that opens another cell ends it through endEdit(true), Escape through
// endEdit(false). endEdit looks the name up and replays a double-click on the matching row, so the
// pick takes the same path as a user's. The m_bEditing flag guards the edit state against
// re-entry.
void doubleClickRow(NexloListView& list, int row)
{
    if (!list.model() || row < 0 || row >= list.model()->rowCount())
        return;
    const QPoint centre = list.visualRect(list.model()->index(row, 0)).center();
    QMouseEvent press(QEvent::MouseButtonDblClick, centre, list.viewport()->mapToGlobal(centre), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &press);
}

CDataRelationView::CDataRelationView(NexloViews& views, QWidget* parent) : NexloListView(parent), m_views(views)
{
    setObjectName("CDataRelationView");
    m_model = new RelationListModel(views.editing.relations(), this);
    setModel(m_model);
    // A child of the viewport, so the rectangles from cellRect can be used as its geometry
    // unchanged.
    m_edit = new QLineEdit(viewport());
    m_edit->setObjectName("relationEdit");
    m_edit->setFrame(false);
    m_edit->hide();
    m_edit->installEventFilter(this);
    connect(m_edit, &QLineEdit::returnPressed, this, [this] { endEdit(true); });
}

CDataRelationView::~CDataRelationView()
{
    // Takes back the cursor set in OnInitialUpdate, so that the relation list is not left pointing
    // at a destroyed pane.
    m_views.editing.relations().setCursor(nullptr);
}

void CDataRelationView::OnInitialUpdate()
{
    m_views.relation = this;
    m_views.editing.relations().setCursor(this);
    applyWidths(2.5);
}

void CDataRelationView::OnUpdate()
{
    // An open edit is dropped before the list updates, because its row number refers to the rows
    // as they stand now.
    endEdit(false);
    m_views.editing.relations().OnUpdate();
}

bool CDataRelationView::SelectRelation(const CRelationshipItem* relation)
{
    return m_views.editing.relations().SelectRelation(relation);
}

bool CDataRelationView::SelectRow(int row) { return m_views.editing.relations().SelectRow(row); }

void CDataRelationView::applyWidths(double minFactor)
{
    applyColumnWidths(relationColumnWidths(viewport()->width(), headerTextWidths(), minFactor));
}

void CDataRelationView::resizeEvent(QResizeEvent* event)
{
    NexloListView::resizeEvent(event);
    m_nClientWidth = viewport()->width();
    applyWidths(1.5);
}

void CDataRelationView::mousePressEvent(QMouseEvent* event)
{
    NexloListView::mousePressEvent(event);
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        m_ptClick = event->globalPosition().toPoint();
        startEdit(pos);
    } else if (event->button() == Qt::RightButton) {
        if (const auto row = hitRow(pos))
            m_views.editing.relations().ShowRelationPoints(*row);
    }
}

void CDataRelationView::mouseDoubleClickEvent(QMouseEvent* event)
{
    NexloListView::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton || m_views.editing.state() != EditState::Modify)
        return;
    if (const auto row = hitRow(event->position().toPoint())) {
        // The editor is closed before the row is deleted, while its stored row number still fits
        // the list.
        endEdit(false);
        m_views.editing.relations().DeleteRelation(*row);
    }
}

void CDataRelationView::startEdit(const QPoint& pos)
{
    RelationList& list = m_views.editing.relations();
    const int column = columnAt(pos.x());
    if (column < 0)
        return;
    std::optional<int> row = hitRow(pos);
    bool below = false;
    if (!row && list.size() > 0) {
        // The slot is the row one past the last: with 5 rows, numbered 0 to 4, it is row 5.
        // QRect::bottom() is the last pixel inside, so a slot from 100 with height 20 accepts y
        // 100 to 119.
        const QRect slot = cellRect(list.size(), column);
        below = pos.y() >= slot.top() && pos.y() < slot.bottom() + 1;
    }
    std::optional<RelationList::EditCell> open;
    if (m_bEditing)
        open = RelationList::EditCell{m_nEditRow, m_nEditColumn, m_bEditBelow != 0};
    // Asked while the old edit is still open, because endEdit clears the flags that describe the
    // open cell.
    const auto cell = list.editCellForClick(row, below, column, open);
    if (!cell)
        return;
    // The old edit must end before the fields below are overwritten, since endEdit reads its row
    // and column from them.
    if (m_bEditing)
        endEdit(true);
    m_nEditRow = cell->row;
    m_nEditColumn = cell->column;
    m_bEditBelow = cell->below ? 1 : 0;
    m_edit->setGeometry(cellRect(cell->row, cell->column).adjusted(1, 1, -1, -1));
    m_edit->setText(cell->below ? QString() : QString::fromStdString(list.text(cell->row, cell->column)));
    m_edit->selectAll();
    m_bEditing = 1;
    m_edit->show();
    m_edit->setFocus();
}

void CDataRelationView::endEdit(bool take)
{
    if (!m_bEditing)
        return;
    // Cleared before the editor is hidden: hiding it takes the focus away, and the FocusOut event
    // calls endEdit again, which then returns at the check above.
    m_bEditing = 0;
    const std::string typed = take ? m_edit->text().toStdString() : std::string();
    const int row = m_nEditRow;
    const int column = m_nEditColumn;
    m_bEditBelow = 0;
    m_edit->hide();
    if (const auto target = m_views.editing.relations().editTarget(column, typed)) {
        NexloListView* list = target->simulatorList ? static_cast<NexloListView*>(m_views.simulator.data())
                                                    : static_cast<NexloListView*>(m_views.dcs.data());
        if (list) {
            // Scrolls the row into view first, since doubleClickRow aims at the row's position in
            // the viewport.
            list->selectRow(target->row, Scroll::WholeRows);
            doubleClickRow(*list, target->row);
        }
    }
    deselectRow(row);
}

bool CDataRelationView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            endEdit(false);
            // The key is consumed, so Escape ends the edit without reaching the editor or its
            // parents.
            return true;
        }
        if (event->type() == QEvent::FocusOut)
            endEdit(true);
    }
    return NexloListView::eventFilter(watched, event);
}

} // namespace dcs::simulator
