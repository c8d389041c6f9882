// Dialog 138, the relations of one point.
#include "simulator/ui/point_links_dlg.h"
#include "simulator/editing/column_widths.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

#include <string_view>

namespace dcs::simulator {

// The rows of list 1033: the relations, looked up through their weak references.
class PointLinksModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Replaces all rows with weak references, so the dialog does not keep a relation alive while
    // it stays open. The columns are switched on inside the same reset, so the view learns of rows
    // and columns together.
    void setRelations(const std::vector<std::shared_ptr<CRelationshipItem>>& relations)
    {
        beginResetModel();
        m_columns = true;
        m_rows.assign(relations.begin(), relations.end());
        endResetModel();
    }
    std::shared_ptr<CRelationshipItem> relationAt(int row) const
    {
        // Gives null for a row out of range and for a relation that has since been destroyed. Such
        // a row still counts in rowCount but shows empty cells, because data checks the result.
        return row >= 0 && row < rowCount() ? m_rows[static_cast<std::size_t>(row)].lock() : nullptr;
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() || !m_columns ? 0 : static_cast<int>(CPointLinksDlg::kHeaders.size());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // Until setRelations has run columnCount is 0, so every section is refused here and
        // kHeaders is not read.
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
            return {};
        return QString::fromUtf8(CPointLinksDlg::kHeaders[static_cast<std::size_t>(section)]);
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto r = relationAt(index.row());
        if (!r || role != Qt::DisplayRole)
            return {};
        switch (index.column()) {
        case 0: return QString::fromStdString(r->m_strSimName);
        case 1: return QString::fromUtf8(simulatorTypeText(r->m_cSimType));
        // The arrow is read between the simulator name on its left and the DCS name on its right;
        // any other direction code leaves the cell empty.
        case 2: return QString::fromUtf8(r->m_cDirection == kToDcs ? "--->" : r->m_cDirection == kToSimulator ? "<---" : "");
        case 3: return QString::fromStdString(r->m_strDcsName);
        case 4: return QString::fromUtf8(dcsKindText(r->m_cDcsKind));
        default: return {};
        }
    }

private:
    bool m_columns = false; // the columns are made once the dialog knows its point
    std::vector<std::weak_ptr<CRelationshipItem>> m_rows;
};

CPointLinksDlg::CPointLinksDlg(NexloEditing& editing, QWidget* parent) : QDialog(parent), m_editing(editing)
{
    setObjectName("CPointLinksDlg");
    setWindowTitle(QString::fromUtf8(kCaption));
    m_list = new QTableView(this);
    m_list->setObjectName(QString("list%1").arg(kListId));
    // Model and list are children of the dialog, so Qt deletes them with it.
    m_model = new PointLinksModel(this);
    m_list->setModel(m_model);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setShowGrid(true);
    m_list->setWordWrap(false);
    m_list->verticalHeader()->hide();
    m_list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_list->verticalHeader()->setDefaultSectionSize(m_list->fontMetrics().height() + 4);
    m_list->horizontalHeader()->setHighlightSections(false);
    m_list->horizontalHeader()->setSectionsClickable(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(7, 7, 7, 7);
    layout->addWidget(m_list);
    resize(480, 200);
    connect(m_list, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { OnClickRow(i.row()); });
    connect(m_list, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { OnClickRow(i.row()); });
}

CPointLinksDlg::~CPointLinksDlg() = default;

void CPointLinksDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can get several show events, for instance when hidden and shown again; the flag
    // lets the position and the list be set up on the first one only.
    if (!m_initialised) {
        m_initialised = true;
        OnInitDialog();
    }
}

void CPointLinksDlg::OnInitDialog()
{
    move(m_ptPos);
    // The kind must be one of these six letters, and case counts: 'A' and 'a' are different codes.
    // With a wrong side, a negative key or an unknown kind the dialog still appears at its
    // position, but without columns or rows.
    const bool known = m_cKind != 0 && std::string_view("ADadrt").find(m_cKind) != std::string_view::npos;
    if ((m_cSide != 'd' && m_cSide != 'l') || m_nKey < 0 || !known)
        return;
    m_model->setRelations(m_editing.PointLinks(m_cSide, m_nKey, m_cKind));
    // The layout is applied now so that the viewport already has its real width when the column
    // widths are computed from it.
    if (layout())
        layout()->activate();
    const std::vector<int> widths = pointLinksColumnWidths(m_list->viewport()->width());
    // This has to follow setRelations, since the header has no sections to size before the model
    // reports its columns.
    for (std::size_t c = 0; c < widths.size(); ++c)
        m_list->setColumnWidth(static_cast<int>(c), widths[c]);
}

void CPointLinksDlg::OnClickRow(int row)
{
    // The shared pointer is held through the call below, so the relation cannot vanish while the
    // views are being moved to it. A row whose relation is gone does nothing.
    const auto r = m_model->relationAt(row);
    if (r)
        m_editing.ShowPointLink(r.get(), m_cSide);
}

// The request is copied into the dialog's fields before open(), because showing the dialog runs
// OnInitDialog, which reads them; set later, they would be ignored and the list would stay empty.
// open() returns straight away, and the returned pointer is valid only until the dialog is closed
// and deletes itself.
CPointLinksDlg* openPointLinks(NexloEditing& editing, const PointLinksRequest& request, const QPoint& screenPos,
                               QWidget* parent)
{
    auto* dlg = new CPointLinksDlg(editing, parent);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->setWindowModality(Qt::ApplicationModal);
    dlg->m_cSide = request.side;
    dlg->m_nKey = request.key;
    dlg->m_cKind = request.kind;
    dlg->m_ptPos = screenPos;
    dlg->open();
    return dlg;
}

} // namespace dcs::simulator
