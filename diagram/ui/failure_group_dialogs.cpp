// The fault group dialogs.
#include "diagram/ui/failure_group_dialogs.h"

#include "diagram/ui/core/field_checks.h"
#include "diagram/ui/dialog_buttons.h"
#include "diagram/ui/field_refusal.h"
#include "diagram/ui/failure_edit_dlg.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace dcs::diagram {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

QLineEdit* Edit(QWidget* parent, const char* name, bool readOnly = false)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMinimumWidth(200);
    e->setReadOnly(readOnly);
    return e;
}

QPushButton* Button(QWidget* parent, const char* text, const char* name)
{
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(name);
    // Keeps Enter from pressing this button merely because it has the focus.
    b->setAutoDefault(false);
    return b;
}

// A list in a titled frame over the buttons "添加", "删除" and "编辑" (their object names given).
struct ListWithButtons {
    // The struct only carries the pointers to the constructor that connects them. The widgets
    // belong to their Qt parents, so copying or dropping it frees nothing.
    QGroupBox* box;
    QListWidget* list;
    QPushButton* add;
    QPushButton* remove;
    QPushButton* edit;
};
// The names are given in the order add, remove, edit, and the array reference makes the compiler
// insist on exactly three. The buttons start as children of the dialog and move into the frame
// when their row joins its layout.
ListWithButtons MakeListWithButtons(QDialog& dialog, const char* title, const char* listName, QSize minimum,
                                    const char* const (&buttonNames)[3])
{
    ListWithButtons w;
    w.box = new QGroupBox(QString::fromUtf8(title), &dialog);
    w.list = new QListWidget(w.box);
    w.list->setObjectName(listName);
    w.list->setMinimumSize(minimum);
    auto* l = new QVBoxLayout(w.box);
    l->addWidget(w.list);
    w.add = Button(&dialog, "添加", buttonNames[0]);
    w.remove = Button(&dialog, "删除", buttonNames[1]);
    w.edit = Button(&dialog, "编辑", buttonNames[2]);
    auto* row = new QHBoxLayout;
    row->addWidget(w.add);
    row->addWidget(w.remove);
    row->addWidget(w.edit);
    l->addLayout(row);
    return w;
}

// The form beside a column of buttons.
void Arrange(QDialog& dialog, QLayout* body, QVBoxLayout* buttons)
{
    // The stretch goes in last and pushes the buttons to the top, so a caller must have added all
    // its buttons before calling this.
    buttons->addStretch();
    auto* layout = new QHBoxLayout(&dialog);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Defining a group.

CAddFailureGroupDlg::CAddFailureGroupDlg(Log& log, QWidget* parent) : QDialog(parent), m_log(log)
{
    setObjectName("CAddFailureGroupDlg");
    setWindowTitle(QString::fromUtf8("添加故障组"));
    m_name = Edit(this, "edit1442");
    m_description = Edit(this, "edit1443");
    m_number = Edit(this, "edit1444");
    // Shows the number that m_input starts with, so the user can accept it unchanged.
    m_number->setText(QString::number(m_input.number));
    auto* form = new QFormLayout;
    form->addRow(QString::fromUtf8("故障组名称"), m_name);
    form->addRow(QString::fromUtf8("故障组描述"), m_description);
    form->addRow(QString::fromUtf8("故障组编号"), m_number);
    auto* buttons = new QVBoxLayout;
    AddDialogButtons(*this, *buttons, true, false);
    Arrange(*this, form, buttons);
}

// Checks the fields from top to bottom and stops at the first refusal, with the dialog left open.
// m_input is filled only after all three have passed, so it never holds a mix of new and old
// values.
void CAddFailureGroupDlg::accept()
{
    auto refuse = [this](const std::string& text, QLineEdit* field) {
        RefuseField(m_log, Message{text, "", MessageKind::Warning}, *field);
    };
    const std::string name = m_name->text().toStdString();
    const std::string description = m_description->text().toStdString();
    if (const auto r = CheckTextLength(name, kGroupNameMax))
        return refuse(*r, m_name);
    if (const auto r = CheckTextLength(description, kGroupDescriptionMax))
        return refuse(*r, m_description);
    const auto number = ReadUnsignedField(m_number->text().toStdString(), 0, kGroupNumberMax);
    if (const auto* r = std::get_if<std::string>(&number))
        return refuse(*r, m_number);
    m_input = {name, description, std::get<int>(number)};
    QDialog::accept();
}

// ---------------------------------------------------------------------------------------------
// The group settings.

CFailureGroupSetDlg::CFailureGroupSetDlg(FaultContext context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setObjectName("CFailureGroupSetDlg");
    setWindowTitle(QString::fromUtf8("故障组设置对话框"));
    const ListWithButtons groups =
        MakeListWithButtons(*this, "已添加故障组", "list1436", QSize(160, 200), {"button1439", "button1440", "button1441"});
    m_list = groups.list;

    const char* labels[] = {"故障组名称", "故障组描述", "故障组编号", "故障组ID", "组内故障模块数目"};
    const char* names[] = {"edit1442", "edit1443", "edit1444", "edit1445", "edit1446"};
    auto* form = new QFormLayout;
    // The labels, the object names, m_fields and the values in ShowSelected run in the same order
    // of five. A field added or moved in one has to follow in the others.
    for (int i = 0; i < 5; ++i) {
        m_fields[i] = Edit(this, names[i], true);
        form->addRow(QString::fromUtf8(labels[i]), m_fields[i]);
    }
    auto* body = new QHBoxLayout;
    body->addWidget(groups.box);
    body->addLayout(form, 1);
    auto* buttons = new QVBoxLayout;
    AddDialogButtons(*this, *buttons, true, false);
    Arrange(*this, body, buttons);

    connect(m_list, &QListWidget::itemSelectionChanged, this, &CFailureGroupSetDlg::ShowSelected);
    connect(groups.remove, &QPushButton::clicked, this, &CFailureGroupSetDlg::OnDelete);
    connect(groups.edit, &QPushButton::clicked, this, &CFailureGroupSetDlg::OnEdit);
    Fill();
    // Selecting the first row already fills the fields through the signal. The call after it
    // covers the empty list, where no selection changes and no signal comes.
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    ShowSelected();
}

void CFailureGroupSetDlg::Fill()
{
    m_list->clear();
    for (const GroupEntry& e : GroupListEntries(m_context.sim)) {
        auto* item = new QListWidgetItem(qs(e.name), m_list);
        // The id travels with the row, so two groups of the same name stay distinct and no lookup
        // by text is needed.
        item->setData(Qt::UserRole, e.id);
    }
}

// Gives nullopt when no row is selected. Deleting and editing then do nothing, while ShowSelected
// passes it on to ShowGroup.
std::optional<int> CFailureGroupSetDlg::SelectedId() const
{
    const auto selected = m_list->selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    return selected.front()->data(Qt::UserRole).toInt();
}

// Rewrites all five fields each time, so nothing of the group shown before is left among the
// values of the new one.
void CFailureGroupSetDlg::ShowSelected()
{
    const GroupFields f = ShowGroup(m_context.sim, SelectedId());
    const std::string* values[] = {&f.name, &f.description, &f.number, &f.id, &f.faultCount};
    for (int i = 0; i < 5; ++i)
        m_fields[i]->setText(qs(*values[i]));
}

void CFailureGroupSetDlg::OnDelete()
{
    const auto id = SelectedId();
    if (!id)
        return;
    // The id was taken above because the row that holds it is deleted next. The group leaves the
    // simulation data first, then its row leaves the list.
    DeleteFailureGroup(m_context.sim, *id);
    {
        // Deleting the selected row can make Qt move on to a neighbour. The selection is cleared
        // under the block, so a second click on "删除" finds nothing selected instead of deleting
        // the next group. As the list's signal is held back meanwhile, ShowSelected is called by
        // hand afterwards.
        const QSignalBlocker block(m_list);
        delete m_list->selectedItems().front();
        m_list->setCurrentRow(-1);
        m_list->clearSelection();
    }
    ShowSelected();
}

void CFailureGroupSetDlg::OnEdit()
{
    const auto id = SelectedId();
    if (!id)
        return;
    CEditFailureGroupDlg dlg(m_context, *id, this);
    dlg.exec();
}

// ---------------------------------------------------------------------------------------------
// A group with its faults.

CEditFailureGroupDlg::CEditFailureGroupDlg(FaultContext context, int groupId, QWidget* parent)
    : QDialog(parent), m_context(context), m_groupId(groupId)
{
    setObjectName("CEditFailureGroupDlg");
    setWindowTitle(QString::fromUtf8("编辑故障组"));
    auto* name = Edit(this, "edit1442");
    auto* description = Edit(this, "edit1443");
    auto* number = Edit(this, "edit1444");
    // When the group is not found, the three fields stay blank and the dialog still opens.
    if (const CFailureGroupObj* g = FindGroup(context.sim, groupId)) {
        name->setText(qs(g->m_name));
        description->setText(qs(g->m_description));
        number->setText(QString::number(g->m_number));
    }
    auto* form = new QFormLayout;
    form->addRow(QString::fromUtf8("故障组名称"), name);
    form->addRow(QString::fromUtf8("故障组描述"), description);
    form->addRow(QString::fromUtf8("故障组编号"), number);
    const ListWithButtons faults =
        MakeListWithButtons(*this, "组内故障模块列表", "list1437", QSize(360, 160), {"button3", "button4", "button5"});
    m_list = faults.list;
    auto* body = new QVBoxLayout;
    body->addLayout(form);
    body->addWidget(faults.box, 1);
    auto* buttons = new QVBoxLayout;
    AddDialogButtons(*this, *buttons, true, false);
    Arrange(*this, body, buttons);

    connect(faults.add, &QPushButton::clicked, this, &CEditFailureGroupDlg::OnAdd);
    connect(faults.edit, &QPushButton::clicked, this, &CEditFailureGroupDlg::OnEdit);
    FillFaults();
}

// Each row stores its index into m_entries, so the two must be rebuilt together. A new m_entries
// with the old rows would make OnEdit open the wrong fault.
void CEditFailureGroupDlg::FillFaults()
{
    m_entries = GroupFaultEntries(m_context.sim, m_groupId);
    m_list->clear();
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        auto* item = new QListWidgetItem(qs(m_entries[i].text), m_list);
        item->setData(Qt::UserRole, static_cast<int>(i));
    }
}

void CEditFailureGroupDlg::OnAdd()
{
    // A fault made here belongs to no group: the dialog opens free and nothing of it is kept.
    FailureEditDialog model(m_context.doc, m_context.points, m_context.sim, m_context.log);
    model.OpenFree(-1);
    CFailureEditDlg dlg(model, m_context.points, m_context.log, this);
    dlg.exec();
}

void CEditFailureGroupDlg::OnEdit()
{
    const auto selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    const auto at = static_cast<std::size_t>(selected.front()->data(Qt::UserRole).toInt());
    // A negative index turns into a huge unsigned number in the cast, so this one comparison
    // catches both ends. An entry without a fault behind it cannot be edited and is passed over.
    if (at >= m_entries.size() || !m_entries[at].fault)
        return;
    CFailureObj& fault = *m_entries[at].fault;
    // A fault that is refused as another station's is told to the user and its dialog does not
    // open.
    if (const auto refusal = RefuseOtherStationFault(fault, m_context.doc.m_station)) {
        m_context.log.Show(Message{*refusal, "", MessageKind::Warning});
        return;
    }
    // The dialog keeps a reference to this model, so the model is declared first and outlives it.
    // The user's entries gather in the model and are put into the fault by WriteBack only after
    // "确定"; cancelling drops them with the model.
    FailureEditDialog model(m_context.doc, m_context.points, m_context.sim, m_context.log);
    model.OpenEdit(fault);
    CFailureEditDlg dlg(model, m_context.points, m_context.log, this);
    if (dlg.exec() == QDialog::Accepted)
        model.WriteBack();
    // Runs after cancelling too. It replaces m_entries, from which the fault was reached, so it
    // comes after the last use of the fault.
    FillFaults();
}

} // namespace dcs::diagram
