// The report management dialogs.
#include "reports/ui/manage_dlgs.h"

#include "reports/manage/property_rules.h"
#include "reports/manage/report_tree.h"
#include "reports/ui/report_prop_dlg.h"
#include "reports/ui/tabulo_texts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace dcs::reports {

namespace {

// Builds and runs the dialogs that show, add and choose reports and pick a data point. The report
// trees are filled from the document's list, and each change of selection puts the chosen name
// into m_strSelected. OnOK accepts only a complete choice and otherwise shows a refusal and stays
// open, so callers read the result members after an accepted dialog. The point chooser works in
// the same way on the definitions of the program folder, but keeps a whole point instead of a
// name. The overview alone edits reports, through EditReportProperties.
QTreeWidget* makeTree(QWidget* parent, int id)
{
    auto* tree = numbered(new QTreeWidget(parent), id);
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    tree->setMinimumSize(260, 240);
    return tree;
}

// The tree on the left, the buttons stacked on the right.
QVBoxLayout* treeLayout(QDialog& dialog, QTreeWidget* tree)
{
    auto* row = new QHBoxLayout(&dialog);
    row->addWidget(tree, 1);
    auto* buttons = new QVBoxLayout;
    row->addLayout(buttons);
    return buttons;
}

} // namespace

// The tree is emptied first, so it can be filled again after a change. Earlier item pointers are
// dead after that, as clear() deletes the items.
void FillReportTree(QTreeWidget& tree, const CTypedObList<CForm>& list)
{
    tree.clear();
    for (const ReportTreeKind& kind : BuildReportTree(list)) {
        auto* top = new QTreeWidgetItem(&tree, QStringList{qs(kind.label)});
        for (const std::string& name : kind.names)
            new QTreeWidgetItem(top, QStringList{qs(name)});
    }
    tree.collapseAll();
}

std::string SelectedReport(const QTreeWidget& tree)
{
    const QTreeWidgetItem* item = tree.currentItem();
    // A current item need not be selected, so both are asked for. A kind with reports below it has
    // children and gives the empty name, which the dialogs take as nothing chosen.
    if (!item || item->childCount() > 0 || !item->isSelected())
        return {};
    return us(item->text(0));
}

COverviewDlg::COverviewDlg(TabuloContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx), m_tree(makeTree(this, 1000))
{
    setObjectName("130");
    setWindowTitle(qs("报表总览"));
    QVBoxLayout* buttons = treeLayout(*this, m_tree);
    const DialogButtons b = addDialogButtons(*this, *buttons, qs("关闭"), false, true);
    auto* properties = numbered(new QPushButton(qs("属性"), this), 1002);
    properties->setAutoDefault(false);
    buttons->addWidget(properties);
    buttons->addStretch(1);
    connect(b.ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(properties, &QPushButton::clicked, this, &COverviewDlg::OnProperties);
    // The name is kept as text, not as an item pointer, because FillReportTree deletes the items.
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, [this] { m_strSelected = SelectedReport(*m_tree); });
    FillReportTree(*m_tree, m_ctx.doc.m_FormList);
}

void COverviewDlg::OnProperties()
{
    // The button stays enabled without a selection, so the empty name is refused here.
    if (m_strSelected.empty()) {
        m_ctx.Refuse(kChooseOneReport);
        return;
    }
    // A cancelled property dialog leaves before the save flag is set and the tree is filled again.
    if (CForm* form = m_ctx.doc.FindForm(m_strSelected)) {
        if (!EditReportProperties(m_ctx, *form, this))
            return;
    }
    // The selected name stays, also when the dialog renamed the report.
    const std::string selected = m_strSelected;
    m_ctx.doc.SetNeedSave(1);
    FillReportTree(*m_tree, m_ctx.doc.m_FormList);
    // Filling the tree replaces its items and may change the selection, whose handler writes
    // m_strSelected; the copy puts the name back, so the properties can be opened again without a
    // new choice.
    m_strSelected = selected;
}

CAddReportDlg::CAddReportDlg(TabuloContext& ctx, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_kinds(numbered(new QComboBox(this), 1006)), m_name(numbered(new QLineEdit(this), 1041))
{
    setObjectName("139");
    setWindowTitle(qs("添加报表"));
    auto* row = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    row->addLayout(left, 1);
    auto* kindGroup = new QGroupBox(qs("请选择报表类型"), this);
    (new QVBoxLayout(kindGroup))->addWidget(m_kinds);
    auto* nameGroup = new QGroupBox(qs("请输入报表名称"), this);
    (new QVBoxLayout(nameGroup))->addWidget(m_name);
    left->addWidget(kindGroup);
    left->addWidget(nameGroup);
    // The kinds go in by ascending code from 0, which makes the position in the box equal to the
    // kind code. The loop ends at System, so a kind added after it would not be offered.
    for (std::int32_t code = 0; code <= static_cast<std::int32_t>(ReportKind::System); ++code)
        m_kinds->addItem(qs(reportKindLabel(static_cast<ReportKind>(code))));
    m_kinds->setCurrentIndex(0);
    m_kinds->setMinimumWidth(200);
    auto* buttons = new QVBoxLayout;
    row->addLayout(buttons);
    const DialogButtons b = addDialogButtons(*this, *buttons, qs("确定"), true, true);
    buttons->addStretch(1);
    // Connected after the box is filled, so the handler misses the first selection; m_nKind starts
    // at 0 and already agrees with it.
    connect(m_kinds, &QComboBox::currentIndexChanged, this, [this](int index) { m_nKind = index; });
    connect(b.ok, &QPushButton::clicked, this, &CAddReportDlg::OnOK);
    connect(b.help, &QPushButton::clicked, this, [this] { m_ctx.help(kHelpTopicAddReport); });
}

void CAddReportDlg::OnOK()
{
    const std::string name = us(m_name->text());
    // A new report has no earlier name, hence nullopt; the property dialog passes the name it
    // opened with.
    if (const auto refusal = CheckReportName(m_ctx.doc.m_FormList, name, std::nullopt)) {
        m_ctx.Refuse(*refusal);
        m_name->clear();
        m_name->setFocus();
        return;
    }
    // Set only once the name has passed, so a refused name never reaches the caller.
    m_strName = name;
    accept();
}

CSelectReportDlg::CSelectReportDlg(TabuloContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx), m_tree(makeTree(this, 1000))
{
    setObjectName("140");
    setWindowTitle(qs("选择报表"));
    QVBoxLayout* buttons = treeLayout(*this, m_tree);
    const DialogButtons b = addDialogButtons(*this, *buttons, qs("确定"), true, true);
    buttons->addStretch(1);
    connect(b.ok, &QPushButton::clicked, this, &CSelectReportDlg::OnOK);
    // m_strSelected is up to date before OnOK looks at it, so OnOK need not read the tree.
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, [this] { m_strSelected = SelectedReport(*m_tree); });
    FillReportTree(*m_tree, m_ctx.doc.m_FormList);
}

void CSelectReportDlg::OnOK()
{
    if (m_strSelected.empty()) {
        m_ctx.Refuse(kChooseReport);
        return;
    }
    accept();
}

// The definitions are read while the members are set up and stay in m_source as long as the
// dialog, because OnSelChanged looks each chosen line up in them again.
CSelectPointDlg::CSelectPointDlg(TabuloContext& ctx, std::string formName, RecordList records, QWidget* parent)
    : QDialog(parent), m_strFormName(std::move(formName)), m_nRecordList(records), m_ctx(ctx),
      m_source(ReadPointChooserSource(ctx.workDir)), m_tree(makeTree(this, 1038))
{
    setObjectName("141");
    setWindowTitle(qs("选择数据点"));
    m_tree->setMinimumSize(320, 300);
    usePointLineFont(*m_tree);
    QVBoxLayout* buttons = treeLayout(*this, m_tree);
    const DialogButtons b = addDialogButtons(*this, *buttons, qs("确定"), true, true);
    buttons->addStretch(1);
    connect(b.ok, &QPushButton::clicked, this, &CSelectPointDlg::OnOK);
    // Messages from reading are shown one by one before the dialog itself appears; the dialog is
    // still built after them.
    for (const std::string& message : m_source.messages)
        m_ctx.Refuse(message);
    auto* top = new QTreeWidgetItem(m_tree, QStringList{qs(RecordListLabel(records))});
    for (const std::string& line : RecordLines(m_source.definitions, records))
        new QTreeWidgetItem(top, QStringList{qs(line)});
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &CSelectPointDlg::OnSelChanged);
}

void CSelectPointDlg::OnSelChanged()
{
    const QTreeWidgetItem* item = m_tree->currentItem();
    // The top line has no parent and only names the sort of records, so it never counts as a
    // point.
    const auto chosen = item && item->parent() ? ChoosePoint(m_source, m_nRecordList, us(item->text(0))) : std::nullopt;
    // When nothing is chosen or the line is not found, the point becomes empty again, so an
    // earlier choice cannot be accepted by mistake.
    m_point = chosen.value_or(ChosenPoint{});
}

void CSelectPointDlg::OnOK()
{
    // An empty name marks the point that OnSelChanged leaves when there is no valid choice.
    if (m_point.name.empty()) {
        m_ctx.Refuse(kChoosePointInChooser);
        return;
    }
    accept();
}

} // namespace dcs::reports
