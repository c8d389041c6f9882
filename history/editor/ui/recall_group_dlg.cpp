// The recall group dialog.
#include "history/editor/ui/recall_group_dlg.h"

#include "history/editor/ui/record_dlgs.h"

#include <QBoxLayout>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace dcs::history {

// Edits one recall group: its number, its description and its list of trigger points. The triggers
// live in m_triggers, and the list widget is refilled from there after each successful change, so
// a widget row is also the index of its trigger. Number and description stay in the edits until
// accept() has checked them. No CMemStyle is touched until StoreInto is called, so a cancelled
// dialog leaves the group as it was.
CRecallGroupDlg::CRecallGroupDlg(CParvekDoc& doc, QWidget* parent) : ParvekDialog(doc, parent, "140")
{
    auto* fields = new QGridLayout;
    m_group = new QLineEdit(this);
    m_group->setObjectName("1018");
    m_group->setFixedWidth(80);
    m_desc = new QLineEdit(this);
    m_desc->setObjectName("1012");
    m_desc->setMaxLength(kGroupDescMax);
    fields->addWidget(new QLabel(QString::fromUtf8("组号:"), this), 0, 0);
    fields->addWidget(m_group, 0, 1, Qt::AlignLeft);
    fields->addWidget(new QLabel(QString::fromUtf8("说明:"), this), 1, 0);
    fields->addWidget(m_desc, 1, 1);

    // The rows in a fixed-pitch font, so that the value at byte 30 stands under "条件值".
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const QFontMetrics metrics(fixed);
    // The heading is as wide as the characters before the value: with 30 columns and an 8 pixel
    // 'M' it takes 240 pixels.
    const int column = metrics.horizontalAdvance(QString(static_cast<int>(TriggerList::kRowValueColumn), 'M'));
    auto* headings = new QHBoxLayout;
    headings->setSpacing(0);
    auto* nameHeading = new QLabel(QString::fromUtf8("触发点"), this);
    auto* valueHeading = new QLabel(QString::fromUtf8("条件值"), this);
    // The list's frame and item margin before the first character.
    headings->addSpacing(4);
    nameHeading->setFixedWidth(column);
    headings->addWidget(nameHeading);
    headings->addWidget(valueHeading);
    headings->addStretch(1);
    m_rows = new QListWidget(this);
    m_rows->setObjectName("1013");
    m_rows->setFont(fixed);
    m_rows->setMinimumSize(metrics.horizontalAdvance(QString(40, 'M')) + 24, 150);

    auto* buttons = new QVBoxLayout;
    m_add = new QPushButton(QString::fromUtf8("增加"), this);
    m_add->setObjectName("1015");
    auto* modify = new QPushButton(QString::fromUtf8("修改"), this);
    modify->setObjectName("1016");
    auto* remove = new QPushButton(QString::fromUtf8("删除"), this);
    remove->setObjectName("1017");
    buttons->addWidget(m_add);
    buttons->addWidget(modify);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    connect(m_add, &QPushButton::clicked, this, &CRecallGroupDlg::OnAddTrigger);
    connect(modify, &QPushButton::clicked, this, &CRecallGroupDlg::OnModifyTrigger);
    connect(remove, &QPushButton::clicked, this, &CRecallGroupDlg::OnDeleteTrigger);

    auto* listColumn = new QVBoxLayout;
    listColumn->addLayout(headings);
    listColumn->addWidget(m_rows, 1);
    auto* middle = new QHBoxLayout;
    middle->addLayout(listColumn, 1);
    middle->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(middle, 1);
    layout->addLayout(makeButtonRow(kHelpRecall));
    // Shows the members' initial values. Members set after construction reach the edits only when
    // OnInitDialog is run again.
    OnInitDialog();
}

// Loads the edits from the members and the rows from m_triggers, replacing whatever was typed.
void CRecallGroupDlg::OnInitDialog()
{
    setWindowTitle(qs(RecallGroupDialogTitle(m_bProperties)));
    if (m_bProperties)
        m_nGroupBefore = m_nGroup;
    m_group->setText(QString::number(m_nGroup));
    m_desc->setText(qs(m_strDesc));
    FillRows(0);
}

// Refills the list and makes row `select` current. An index outside the list, such as one left
// after the last trigger is gone, selects nothing.
void CRecallGroupDlg::FillRows(int select)
{
    m_rows->clear();
    for (const auto& t : m_triggers.Triggers()) {
        auto* item = new QListWidgetItem(qs(TriggerList::RowText(t)), m_rows);
        // Name and value are stored beside the shown text, so OnModifyTrigger can read them back
        // without cutting the formatted row apart.
        item->setData(kNameRole, qs(t.name));
        item->setData(kValueRole, t.value);
    }
    if (select >= 0 && select < m_rows->count())
        m_rows->setCurrentRow(select);
    EnableAdd();
}

void CRecallGroupDlg::EnableAdd() { m_add->setEnabled(m_triggers.CanAdd()); }

// The limit is tested again here, so the method holds to it even when it is not called through the
// button.
void CRecallGroupDlg::OnAddTrigger()
{
    if (!m_triggers.CanAdd())
        return;
    CTriggerPointDlg dlg(m_doc, this);
    dlg.m_nValue = 1;
    dlg.OnInitDialog();
    if (RunNested(dlg) != QDialog::Accepted)
        return;
    // A refused trigger leaves the rows alone. After a successful add the last row is selected:
    // with 3 triggers that is row 2.
    if (m_triggers.Add(m_doc, dlg.m_point.m_strName, dlg.m_nValue))
        FillRows(static_cast<int>(m_triggers.Triggers().size()) - 1);
}

// Opens the trigger dialog with the row's stored name and value, and replaces the trigger at the
// same index.
void CRecallGroupDlg::OnModifyTrigger()
{
    QListWidgetItem* item = m_rows->currentItem();
    if (!item)
        return;
    // The index is taken before the dialog runs. FillRows deletes the items, so `item` must not be
    // used after it.
    const int row = m_rows->row(item);
    CTriggerPointDlg dlg(m_doc, this);
    dlg.m_point.m_strName = us(item->data(kNameRole).toString());
    dlg.m_nValue = item->data(kValueRole).toInt();
    dlg.OnInitDialog();
    if (RunNested(dlg) != QDialog::Accepted)
        return;
    if (m_triggers.Modify(m_doc, static_cast<std::size_t>(row), dlg.m_point.m_strName, dlg.m_nValue))
        FillRows(row);
}

// Without a current row the index is -1, which would turn into a huge std::size_t, hence the test.
// Remove returns the row to select next.
void CRecallGroupDlg::OnDeleteTrigger()
{
    const int row = m_rows->currentRow();
    if (row < 0)
        return;
    FillRows(m_triggers.Remove(static_cast<std::size_t>(row)));
}

// Checks first the number's form, then the group as a whole. Either failure returns without
// closing the dialog, and the members are assigned only after both checks, so a refusal leaves
// them unchanged.
void CRecallGroupDlg::accept()
{
    const FieldValue number = ParseInt(us(m_group->text()));
    if (!number.value) {
        refuse(number.message, m_group);
        return;
    }
    const auto group = static_cast<std::int32_t>(*number.value);
    if (!AcceptRecallGroup(m_doc, group, m_nGroupBefore, m_triggers.Triggers().size()))
        return;
    m_nGroup = group;
    m_strDesc = us(m_desc->text());
    QDialog::accept();
}

// Writes the members, not the edits, so it gives the entered number and description only after
// accept() has gone through. The triggers are stored as they stand in m_triggers.
void CRecallGroupDlg::StoreInto(CMemStyle& group) const
{
    group.m_nGroup = m_nGroup;
    group.m_strDesc = m_strDesc;
    m_triggers.StoreInto(group);
}

} // namespace dcs::history
