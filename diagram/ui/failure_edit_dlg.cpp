// The fault dialog and the point choice.
#include "diagram/ui/failure_edit_dlg.h"

#include "diagram/ui/core/field_checks.h"
#include "diagram/ui/dialog_buttons.h"
#include "diagram/ui/field_refusal.h"
#include "diagram/ui/real_edit.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace dcs::diagram {

namespace {

// Both directions go through UTF-8 (fromStdString here, toStdString when a field is read), so
// Chinese text survives the round trip between model and controls.
QString qs(const std::string& s) { return QString::fromStdString(s); }

QLineEdit* Edit(QWidget* parent, const char* name, bool readOnly = false)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(readOnly);
    e->setMinimumWidth(90);
    return e;
}

QComboBox* DropDownList(QWidget* parent, const char* name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setMinimumWidth(120);
    return c;
}

// The id is the value the model works with: Check finds the button by it in Load, and ReadControls
// takes it back with checkedId(). Renumbering a button therefore changes what is stored.
QRadioButton* Radio(QWidget* parent, QButtonGroup* group, int id, const char* text, const char* name)
{
    auto* r = new QRadioButton(QString::fromUtf8(text), parent);
    r->setObjectName(name);
    group->addButton(r, id);
    return r;
}

// Checks the button with the id, or none.
void Check(QButtonGroup* group, int id)
{
    // An exclusive group refuses to uncheck its checked button, so "none" could not be shown
    // without this. With ids 0 to 2 and a wanted id of -1, every button ends unchecked and
    // checkedId() gives -1.
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons())
        b->setChecked(group->id(b) == id);
    group->setExclusive(true);
}

void EnableGroup(QButtonGroup* group, bool enabled)
{
    for (QAbstractButton* b : group->buttons())
        b->setEnabled(enabled);
}

// Rebuilds the list with signals blocked, so that refilling does not look like a change of choice.
// The selection goes by the entry's data, not its position; when no entry carries the wanted
// value, findData gives -1 and the combo shows nothing selected.
void FillCombo(QComboBox* combo, const std::vector<ComboEntry>& entries, int selected)
{
    const QSignalBlocker block(combo);
    combo->clear();
    for (const ComboEntry& e : entries)
        combo->addItem(qs(e.text), e.data);
    combo->setCurrentIndex(combo->findData(selected));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The fault dialog.

CFailureEditDlg::CFailureEditDlg(FailureEditDialog& model, const PointDatabase& points, Log& log, QWidget* parent)
    : QDialog(parent), m_model(model), m_points(points), m_log(log)
{
    setObjectName("CFailureEditDlg");
    setWindowTitle(QString::fromUtf8("故障编辑\\添加对话框"));

    m_group = DropDownList(this, "combo1436");
    m_sequence = Edit(this, "edit1438");
    m_station = Edit(this, "edit1439", true);
    m_page = Edit(this, "edit1440", true);
    m_page->setMinimumWidth(200);
    m_outputPin = DropDownList(this, "combo1447");
    auto* target = new QFormLayout;
    target->addRow(QString::fromUtf8("所属故障组"), m_group);
    target->addRow(QString::fromUtf8("故障模块号"), m_sequence);
    target->addRow(QString::fromUtf8("故障模块所在站号"), m_station);
    target->addRow(QString::fromUtf8("故障模块所在页"), m_page);
    target->addRow(QString::fromUtf8("故障对应输出端口"), m_outputPin);

    auto* modeBox = new QGroupBox(QString::fromUtf8("加入方式"), this);
    m_mode = new QButtonGroup(this);
    auto* modeRow = new QHBoxLayout(modeBox);
    modeRow->addWidget(Radio(modeBox, m_mode, 0, "直接", "radio1448"));
    modeRow->addWidget(Radio(modeBox, m_mode, 1, "渐变", "radio1422"));
    modeRow->addWidget(Radio(modeBox, m_mode, 2, "条件", "radio1423"));

    auto* conditionBox = new QGroupBox(QString::fromUtf8("条件"), this);
    m_object = new QButtonGroup(this);
    m_port = DropDownList(conditionBox, "combo1460");
    m_choosePoint = new QPushButton(QString::fromUtf8("选择点"), conditionBox);
    m_choosePoint->setObjectName("button1459");
    // Keeps Enter for "确定", the default button: an auto-default button would take it over while it
    // has the focus.
    m_choosePoint->setAutoDefault(false);
    m_pointTag = Edit(conditionBox, "edit1458", true);
    // The object, digital and analog buttons share one parent, where Qt would otherwise treat them
    // as a single exclusive set. The separate groups let each of the three questions keep its own
    // answer.
    m_digital = new QButtonGroup(this);
    m_analog = new QButtonGroup(this);
    auto* c = new QGridLayout(conditionBox);
    c->addWidget(Radio(conditionBox, m_object, 0, "本模块输入或输出", "radio1449"), 0, 0);
    c->addWidget(m_port, 0, 1, 1, 2);
    c->addWidget(Radio(conditionBox, m_object, 1, "对于某个数据点", "radio1434"), 1, 0);
    c->addWidget(m_choosePoint, 1, 1);
    c->addWidget(m_pointTag, 1, 2);
    auto* digitalRow = new QHBoxLayout;
    digitalRow->addWidget(Radio(conditionBox, m_digital, 0, "=0", "radio1450"));
    digitalRow->addWidget(Radio(conditionBox, m_digital, 1, "=1", "radio1425"));
    digitalRow->addStretch();
    c->addLayout(digitalRow, 2, 0, 1, 3);
    auto* analogRow = new QHBoxLayout;
    analogRow->addWidget(Radio(conditionBox, m_analog, 0, ">", "radio1451"));
    analogRow->addWidget(Radio(conditionBox, m_analog, 1, ">=", "radio1428"));
    analogRow->addWidget(Radio(conditionBox, m_analog, 2, "=", "radio1429"));
    analogRow->addWidget(Radio(conditionBox, m_analog, 3, "<=", "radio1430"));
    analogRow->addWidget(Radio(conditionBox, m_analog, 4, "<", "radio1427"));
    analogRow->addStretch();
    c->addLayout(analogRow, 3, 0, 1, 3);

    auto* dataBox = new QGroupBox(QString::fromUtf8("故障数据"), this);
    m_forced = Edit(dataBox, "edit1452");
    m_rampInitial = Edit(dataBox, "edit1453");
    m_rampFinal = Edit(dataBox, "edit1454");
    auto* d = new QFormLayout(dataBox);
    d->addRow(QString::fromUtf8("强制值"), m_forced);
    d->addRow(QString::fromUtf8("渐变初值"), m_rampInitial);
    d->addRow(QString::fromUtf8("渐变终值"), m_rampFinal);
    auto* timeBox = new QGroupBox(QString::fromUtf8("时间属性"), this);
    m_startTime = Edit(timeBox, "edit1455");
    m_endTime = Edit(timeBox, "edit1456");
    auto* t = new QFormLayout(timeBox);
    t->addRow(QString::fromUtf8("投入时间"), m_startTime);
    t->addRow(QString::fromUtf8("终止时间"), m_endTime);
    auto* values = new QHBoxLayout;
    values->addWidget(dataBox);
    values->addWidget(timeBox);

    auto* ok = new QPushButton(QString::fromUtf8("确定"), this);
    ok->setObjectName("button1457");
    ok->setDefault(true);
    auto* cancel = new QPushButton(QString::fromUtf8("取消"), this);
    cancel->setObjectName("cancelButton");
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();

    auto* body = new QVBoxLayout;
    body->addLayout(target);
    body->addWidget(modeBox);
    body->addWidget(conditionBox);
    body->addLayout(values);
    // Only this layout is given the dialog. The nested ones were made without a parent and pass
    // into its ownership as they are added.
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &CFailureEditDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // idClicked comes from the user's click and not from setChecked, so Load can set the buttons
    // through Check without running these reactions again. The combos use activated for the same
    // reason.
    connect(m_mode, &QButtonGroup::idClicked, this, &CFailureEditDlg::OnMode);
    connect(m_object, &QButtonGroup::idClicked, this, &CFailureEditDlg::OnConditionObject);
    connect(m_sequence, &QLineEdit::editingFinished, this, &CFailureEditDlg::OnLeaveSequence);
    connect(m_choosePoint, &QPushButton::clicked, this, &CFailureEditDlg::OnChoosePoint);
    connect(m_group, &QComboBox::activated, this, [this](int index) {
        // ReadControls does not read the group combo, so this call is the only way the user's
        // choice of group reaches the model.
        m_model.ChooseGroup(m_group->itemData(index).toInt());
    });
    connect(m_port, &QComboBox::activated, this, [this](int index) {
        m_model.ChooseConditionPort(m_port->itemData(index).toInt());
        Load();
    });
    connect(m_outputPin, &QComboBox::activated, this, [this](int index) {
        m_model.ChooseOutputPin(m_outputPin->itemData(index).toInt());
        Load();
    });
    Load();
}

// The one direction from model to controls, run at opening and after the reactions that can change
// other fields. It overwrites every field, so typed text that has not been read into the model
// before the call is lost.
void CFailureEditDlg::Load()
{
    const FailureEditDialog& m = m_model;
    FillCombo(m_group, m.groups, m.groupId);
    m_group->setEnabled(m.groupEnabled);
    {
        const QSignalBlocker block(m_sequence);
        m_sequence->setText(QString::number(m.blockSequence));
    }
    m_sequence->setReadOnly(m.blockSequenceReadOnly);
    m_station->setText(QString::number(m.station));
    m_page->setText(qs(m.pageText));
    FillCombo(m_outputPin, m.outputPins, m.outputPin);
    Check(m_mode, m.mode);
    Check(m_object, m.conditionObject);
    EnableGroup(m_object, m.objectRadiosEnabled);
    FillCombo(m_port, m.conditionPorts, m.conditionPort);
    m_port->setEnabled(m.portComboEnabled);
    m_choosePoint->setEnabled(m.choosePointEnabled);
    m_pointTag->setEnabled(m.choosePointEnabled);
    m_pointTag->setText(qs(m.pointTag));
    Check(m_digital, m.digitalComparison);
    EnableGroup(m_digital, m.digitalPairEnabled);
    Check(m_analog, m.analogComparison);
    EnableGroup(m_analog, m.analogFiveEnabled);
    ShowReal(m_forced, m.forcedValue);
    // The enabled state set here also steers the reading: ReadControls skips a disabled number
    // field and leaves the model's value as it was.
    m_forced->setEnabled(m.forcedEnabled);
    ShowReal(m_rampInitial, m.rampInitial);
    ShowReal(m_rampFinal, m.rampFinal);
    m_rampInitial->setEnabled(m.rampEnabled);
    m_rampFinal->setEnabled(m.rampEnabled);
    m_startTime->setText(QString::number(m.startTime));
    m_endTime->setText(QString::number(m.endTime));
}

// There is no rollback: values read before a refused field stay in the model, and those after it
// keep their former values. The group and the point tag are not read here; their own reactions
// pass them on.
bool CFailureEditDlg::ReadControls()
{
    FailureEditDialog& m = m_model;
    // Gives false so that a reader can tell the user about the field and end the reading in one
    // return statement.
    auto refuse = [this](const std::string& text, QLineEdit* field) {
        RefuseField(m_log, Message{text, "", MessageKind::Warning}, *field);
        return false;
    };
    // ReadIntField gives either the number or the text of the refusal. The target is written only
    // in the first case, so a refused entry leaves the model's number standing.
    auto readInt = [&](QLineEdit* field, int min, int max, int& into) {
        const auto v = ReadIntField(field->text().toStdString(), min, max);
        if (const auto* r = std::get_if<std::string>(&v))
            return refuse(*r, field);
        into = std::get<int>(v);
        return true;
    };
    // A value its mode does not use (a disabled field) is not read.
    auto readNumber = [&](QLineEdit* field, double& into) { return !field->isEnabled() || ReadRealEdit(field, into, m_log); };
    // The station field is read-only for the user, but its text is still read and held to the
    // range 0 to 1000 like a typed one.
    if (!readInt(m_sequence, 0, 10000000, m.blockSequence) || !readInt(m_station, 0, 1000, m.station))
        return false;
    // With nothing selected the model keeps its output pin, whereas the condition port below
    // becomes 0 in the same case.
    if (m_outputPin->currentIndex() >= 0)
        m.outputPin = m_outputPin->currentData().toInt();
    // checkedId() is -1 when no button of the group is checked, and that value goes into the model
    // as it is.
    m.mode = m_mode->checkedId();
    m.conditionObject = m_object->checkedId();
    m.conditionPort = m_port->currentIndex() >= 0 ? m_port->currentData().toInt() : 0;
    m.digitalComparison = m_digital->checkedId();
    m.analogComparison = m_analog->checkedId();
    // The chain stops at the first refusal, so the user gets one message at a time and the fields
    // behind it are not looked at.
    return readNumber(m_forced, m.forcedValue) && readNumber(m_rampInitial, m.rampInitial) &&
           readNumber(m_rampFinal, m.rampFinal) && readInt(m_startTime, 0, 1000000, m.startTime) &&
           readInt(m_endTime, 0, 1000000, m.endTime);
}

// The dialog stays open when a field cannot be read or when Confirm does not agree to close. Load
// runs between Confirm and closing, so in both outcomes the controls show the model as Confirm
// left it.
void CFailureEditDlg::accept()
{
    if (!ReadControls())
        return;
    const bool closes = m_model.Confirm();
    Load();
    if (closes)
        QDialog::accept();
}

void CFailureEditDlg::OnMode(int mode)
{
    // Takes in the typed values before Load writes over the fields. It must come before
    // ChooseMode, because the number fields are still enabled as the old mode had them and are
    // read by that state. A refused field does not hold back the change of mode.
    ReadControls();
    m_model.ChooseMode(mode);
    Load();
}

void CFailureEditDlg::OnConditionObject(int object)
{
    m_model.ChooseConditionObject(object);
    Load();
}

// Runs when editing of the block number ends, by Enter or by leaving the field. A number that
// cannot be read is told and stays in the field, while the model keeps the last good one.
void CFailureEditDlg::OnLeaveSequence()
{
    const auto v = ReadIntField(m_sequence->text().toStdString(), 0, 10000000);
    if (const auto* r = std::get_if<std::string>(&v)) {
        m_log.Show(Message{*r, "", MessageKind::Warning});
        return;
    }
    // The number has to be in the model first: LeaveBlockSequence takes no argument. Load then
    // shows what followed from it.
    m_model.blockSequence = std::get<int>(v);
    m_model.LeaveBlockSequence();
    Load();
}

void CFailureEditDlg::OnChoosePoint()
{
    // The station comes from the model, so the points offered are those of the station last loaded
    // or read. Cancelling leaves the model and the controls untouched.
    CDataSelectDlg dlg(m_points, m_model.station, this);
    if (dlg.exec() != QDialog::Accepted)
        return;
    m_model.TakeChosenPoint(dlg.m_chosen);
    Load();
}

// ---------------------------------------------------------------------------------------------
// The point choice.

CDataSelectDlg::CDataSelectDlg(const PointDatabase& points, int station, QWidget* parent)
    : QDialog(parent), m_points(points), m_station(station)
{
    setObjectName("CDataSelectDlg");
    setWindowTitle(QString::fromUtf8("数据选择对话框"));
    auto* kindBox = new QGroupBox(QString::fromUtf8("变量类型"), this);
    m_kinds = new QButtonGroup(this);
    auto* k = new QGridLayout(kindBox);
    // The position in this table is the button's id and the kind number handed to
    // DataSelectEntries, so the order must not change. The loop lays nine entries out in rows of
    // three: number 4, "开入量", stands in row 1, column 1, counted from 0.
    const struct {
        const char* text;
        const char* name;
    } kinds[] = {{"模入量", "radio1193"}, {"热电偶", "radio1194"}, {"热电阻", "radio1302"},
                 {"模出量", "radio1303"}, {"开入量", "radio1196"}, {"开出量", "radio1197"},
                 {"数值量", "radio1201"}, {"逻辑量", "radio1202"}, {"时间量", "radio1309"}};
    for (int i = 0; i < 9; ++i)
        k->addWidget(Radio(kindBox, m_kinds, i, kinds[i].text, kinds[i].name), i / 3, i % 3);
    m_list = new QListWidget(this);
    m_list->setObjectName("list1203");
    m_list->setMinimumSize(320, 180);
    m_chosenEdit = Edit(this, "edit1204", true);
    auto* body = new QVBoxLayout;
    body->addWidget(kindBox);
    body->addWidget(new QLabel(QString::fromUtf8("可选变量："), this));
    body->addWidget(m_list, 1);
    body->addWidget(new QLabel(QString::fromUtf8("所选变量描述："), this));
    body->addWidget(m_chosenEdit);
    auto* buttons = new QVBoxLayout;
    AddDialogButtons(*this, *buttons, true, false);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    // No kind is checked at first, so the list stays empty until one is clicked, and m_chosen
    // keeps kind -1 until then.
    connect(m_kinds, &QButtonGroup::idClicked, this, &CDataSelectDlg::OnKind);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &CDataSelectDlg::OnEntry);
}

void CDataSelectDlg::OnKind(int kind)
{
    // A point chosen under another kind is no longer the choice.
    m_chosen = ChosenPoint{kind, 0, {}, {}};
    m_chosenEdit->clear();
    // Emptying the list can change its selection; the block keeps that from running OnEntry in the
    // middle of the refill.
    const QSignalBlocker block(m_list);
    m_list->clear();
    for (const std::string& entry : DataSelectEntries(m_points, kind, m_station))
        m_list->addItem(qs(entry));
}

// The list holds only texts, so the point is found again from the entry's text together with the
// kind that OnKind stored. When no point matches, the earlier choice and its tag stay.
void CDataSelectDlg::OnEntry()
{
    const auto selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    if (const auto point = DataSelectChoose(m_points, m_chosen.kind, selected.front()->text().toStdString())) {
        m_chosen = *point;
        m_chosenEdit->setText(qs(point->tag));
    }
}

} // namespace dcs::diagram
