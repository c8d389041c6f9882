// The frame of the block parameter dialogs.
#include "diagram/ui/blocks/block_dialog.h"

#include "diagram/blocks/analog/dialog_rules.h"
#include "diagram/blocks/common/document_rules.h"
#include "diagram/model/dovo_doc.h"
#include "diagram/ui/dialog_buttons.h"
#include "diagram/ui/field_refusal.h"
#include "diagram/ui/tab_order.h"
#include "platform/ui/feedback.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace dcs::diagram {

namespace {

// Lays out the common dialog frame and moves values between the dialog's copies and the controls.
// The constructor copies the block's values and makes the page and number row; the control helpers
// then register fields, each a widget with a show and perhaps a read function tied to one copy.
// Accepting runs the read functions in registration order, then Check, and closes the dialog only
// when both pass. Apply alone writes to a block, and accept does not call it, so it has to be
// called separately.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QLineEdit* NewEdit(QWidget* parent, int id, int width = 90)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString("edit%1").arg(id));
    e->setMinimumWidth(width);
    return e;
}

QComboBox* NewCombo(QWidget* parent, int id)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString("combo%1").arg(id));
    c->setMinimumWidth(90);
    return c;
}

void Refuse(QLineEdit* edit, const char* text, Log& log)
{
    RefuseField(log, Message{text, "", MessageKind::Warning}, *edit);
}

MessageKind KindOf(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Error: return MessageKind::Error;
    // A plain box: the information box is the nearest the message boxes offer.
    case MessageIcon::None: return MessageKind::Information;
    // Warning leaves the switch for the common return, which also gives a value outside the
    // enumeration a defined result.
    case MessageIcon::Warning: break;
    }
    return MessageKind::Warning;
}

} // namespace

int BlockDialogContext::Station() const { return document.m_station; }

BlockNumberTaken BlockDialogContext::NumberTaken() const { return BlockNumberTakenIn(document.Objects()); }

// The value is written only after the whole text has converted, so a refused text leaves the old
// number in place. Surrounding blanks are dropped: " 12 " gives 12, while "1.5", an empty text or
// a number too large for int is refused.
bool ReadIntegerEdit(QLineEdit* edit, int& value, Log& log)
{
    bool ok = false;
    const int v = edit->text().trimmed().toInt(&ok);
    if (!ok) {
        Refuse(edit, kMsgEnterInteger, log);
        return false;
    }
    value = v;
    return true;
}

// ---------------------------------------------------------------------------------------------

FieldGrid::FieldGrid(QGridLayout* layout, int pairsPerRow) : m_layout(layout), m_pairsPerRow(pairsPerRow) {}

// Each pair takes two columns, label then control. With two pairs per row, the second pair goes
// into columns 2 and 3, and the third call starts the next row at column 0.
void FieldGrid::Add(const QString& label, QWidget* control)
{
    // The wrap waits until another pair arrives, so a full last row is not followed by an empty
    // one.
    if (m_pair == m_pairsPerRow)
        NextRow();
    if (!label.isEmpty())
        m_layout->addWidget(new QLabel(label), m_row, 2 * m_pair, Qt::AlignRight | Qt::AlignVCenter);
    // A null control leaves its cell empty, but the pair still counts towards the row.
    if (control) {
        m_layout->addWidget(control, m_row, 2 * m_pair + 1);
        // Spare width goes to the controls, not to the space before the labels.
        m_layout->setColumnStretch(2 * m_pair + 1, 1);
    }
    ++m_pair;
}

void FieldGrid::AddWide(QWidget* widget)
{
    // Closes a partly filled row first; otherwise the widget would overlap the pairs already in
    // it.
    NextRow();
    m_layout->addWidget(widget, m_row, 0, 1, 2 * m_pairsPerRow);
    ++m_row;
}

void FieldGrid::AddText(const QString& text) { AddWide(new QLabel(text)); }

void FieldGrid::NextRow()
{
    // Nothing stands in the current row yet, so repeated calls do not leave empty rows.
    if (m_pair == 0)
        return;
    ++m_row;
    m_pair = 0;
}

// ---------------------------------------------------------------------------------------------

CBlockDlg::CBlockDlg(const char* className, const QString& caption, const CQvRect& block,
                     const BlockDialogContext& context, QWidget* parent)
    : QDialog(parent), m_page(block.m_page), m_blockNumber(block.m_blockNumber), m_aiValues(block.m_aiValues),
      m_diValues(block.m_diValues), m_inputEnabled(InputEnableFlags(block)), m_context(context),
      m_analogCount(block.m_aiCount), m_openingNumber(block.m_blockNumber)
{
    setObjectName(className);
    setWindowTitle(caption);

    auto* top = new QFrame(this);
    top->setFrameShape(QFrame::StyledPanel);
    auto* pageEdit = NewEdit(top, 1199, 60);
    pageEdit->setText(QString::number(m_page));
    pageEdit->setEnabled(false);
    m_numberEdit = NewEdit(top, 1198, 60);
    auto* row = new QHBoxLayout(top);
    row->addWidget(new QLabel(QString::fromUtf8("模块的页号：")));
    row->addWidget(pageEdit);
    row->addSpacing(12);
    row->addWidget(new QLabel(QString::fromUtf8("在该页内的序号：")));
    row->addWidget(m_numberEdit);
    row->addStretch();
    // The number is the first field registered, so it is also the first one read and refused.
    AddField(m_numberEdit, [this] { m_numberEdit->setText(QString::number(m_blockNumber)); },
             [this] { return ReadIntegerEdit(m_numberEdit, m_blockNumber, m_context.log); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(top);
    m_body = new QVBoxLayout;
    layout->addLayout(m_body);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_ok = AddDialogButtons(*this, *buttons).ok;
    layout->addLayout(buttons);
    // Only the number field is registered at this point. Fields that a derived constructor adds
    // later are shown by AddField itself.
    ShowValues();
}

CBlockDlg::~CBlockDlg() = default;

FieldGrid& CBlockDlg::Group(const QString& title, int pairsPerRow, QBoxLayout* into)
{
    auto* box = new QGroupBox(title, this);
    auto* grid = new QGridLayout(box);
    (into ? into : m_body)->addWidget(box);
    // The grids are held by pointer so that the returned reference stays valid when the vector
    // grows with later groups.
    m_grids.push_back(std::make_unique<FieldGrid>(grid, pairsPerRow));
    return *m_grids.back();
}

FieldGrid& CBlockDlg::Area(int pairsPerRow, QBoxLayout* into)
{
    auto* grid = new QGridLayout;
    (into ? into : m_body)->addLayout(grid);
    m_grids.push_back(std::make_unique<FieldGrid>(grid, pairsPerRow));
    return *m_grids.back();
}

void CBlockDlg::AddToBody(QWidget* widget) { m_body->addWidget(widget); }

QHBoxLayout* CBlockDlg::BodyRow()
{
    auto* row = new QHBoxLayout;
    m_body->addLayout(row);
    return row;
}

// Shows the value at once, so a member must hold its value before its control is made. Either
// function may be empty: ShowValues and ReadControls skip it.
void CBlockDlg::AddField(QWidget* widget, std::function<void()> show, std::function<bool()> read)
{
    if (show)
        show();
    m_fields.push_back({widget, std::move(show), std::move(read)});
}

bool CBlockDlg::InputEnabled(int pin) const
{
    // Pins count the analog inputs first, then the digital ones: with 3 analog inputs, digital
    // input 0 asks for flag 3. A pin outside the flags counts as disabled.
    return pin >= 0 && static_cast<std::size_t>(pin) < m_inputEnabled.size() && m_inputEnabled[static_cast<std::size_t>(pin)];
}

QLineEdit* CBlockDlg::AnalogInputEdit(FieldGrid& grid, const QString& label, int id, int analogInput)
{
    auto* e = NewEdit(this, id);
    grid.Add(label, e);
    e->setEnabled(InputEnabled(analogInput));
    const auto i = static_cast<std::size_t>(analogInput);
    // An input without a stored value gets a control but no field, so nothing is shown in it or
    // read from it, and the functions below never index past the end.
    if (i >= m_aiValues.size())
        return e;
    AddField(e, [this, e, i] { ShowReal(e, m_aiValues[i]); },
             [this, e, i] { return ReadRealEdit(e, m_aiValues[i], m_context.log); });
    return e;
}

QComboBox* CBlockDlg::DigitalInputList(FieldGrid& grid, const QString& label, int id, int digitalInput,
                                       bool withEditField)
{
    auto* c = NewCombo(this, id);
    c->setEditable(withEditField);
    for (std::string_view item : kDigitalItems)
        c->addItem(qs(item));
    grid.Add(label, c);
    c->setEnabled(InputEnabled(m_analogCount + digitalInput));
    const auto i = static_cast<std::size_t>(digitalInput);
    if (i >= m_diValues.size())
        return c;
    AddField(c, [this, c, i] { c->setCurrentIndex(SelectedItem(m_diValues[i], kDigitalItems.size()).value_or(-1)); },
             {});
    // The value changes when the user picks an item, not at accept. The signal is not emitted by
    // setCurrentIndex, so showing a value does not write it back. The field has no read function,
    // so accept ignores text typed into the edit field.
    connect(c, qOverload<int>(&QComboBox::activated), this, [this, c, i](int index) {
        m_diValues[i] = DigitalItemValue(c->itemText(index).toStdString(), m_diValues[i]);
    });
    return c;
}

QLineEdit* CBlockDlg::RealEdit(FieldGrid& grid, const QString& label, int id, double& member)
{
    auto* e = NewEdit(this, id);
    grid.Add(label, e);
    // The member is captured by reference: it must outlive the use of this field, and a local
    // variable of the calling constructor would not do.
    AddField(e, [e, &member] { ShowReal(e, member); },
             [this, e, &member] { return ReadRealEdit(e, member, m_context.log); });
    return e;
}

QLineEdit* CBlockDlg::IntegerEdit(FieldGrid& grid, const QString& label, int id, int& member)
{
    auto* e = NewEdit(this, id);
    grid.Add(label, e);
    AddField(e, [e, &member] { e->setText(QString::number(member)); },
             [this, e, &member] { return ReadIntegerEdit(e, member, m_context.log); });
    return e;
}

QLineEdit* CBlockDlg::TextEdit(FieldGrid& grid, const QString& label, int id, std::string& member)
{
    auto* e = NewEdit(this, id, 140);
    grid.Add(label, e);
    AddField(e, [e, &member] { e->setText(QString::fromStdString(member)); },
             [e, &member] {
                 member = e->text().toStdString();
                 return true;
             });
    return e;
}

QComboBox* CBlockDlg::ChoiceList(FieldGrid& grid, const QString& label, int id, std::span<const std::string_view> items,
                                 int& member)
{
    auto* c = NewCombo(this, id);
    for (std::string_view item : items)
        c->addItem(qs(item));
    grid.Add(label, c);
    const std::size_t count = items.size();
    AddField(c, [c, &member, count] { c->setCurrentIndex(SelectedItem(member, count).value_or(-1)); }, {});
    // The member follows the choice immediately, even before the dialog is accepted; the block
    // stays unchanged until Apply.
    connect(c, qOverload<int>(&QComboBox::activated), this, [&member](int index) { member = index; });
    return c;
}

void CBlockDlg::ShowValues()
{
    for (const Field& f : m_fields)
        if (f.show)
            f.show();
}

// Stops at the first refusal, so one message appears at a time. Fields read before it have already
// updated their members, while later ones keep their old values until the next attempt.
bool CBlockDlg::ReadControls()
{
    for (const Field& f : m_fields)
        if (f.read && f.widget->isEnabled() && !f.read())
            return false;
    return true;
}

CheckResult CBlockDlg::CommonCheck() const
{
    return CheckBlockDialog(m_page, m_openingNumber, m_blockNumber, m_context.NumberTaken());
}

CheckResult CBlockDlg::Check() { return CommonCheck(); }

void CBlockDlg::Restore(RestoreField field)
{
    if (field == RestoreField::BlockNumber) {
        m_blockNumber = m_openingNumber;
        m_numberEdit->setText(QString::number(m_blockNumber));
    }
}

void CBlockDlg::ShowRefusal(const DialogRefusal& r) const
{
    if (r.beep)
        ui::beep();
    m_context.log.Show(Message{r.text, r.caption, KindOf(r.icon)});
}

void CBlockDlg::showEvent(QShowEvent* event)
{
    if (!m_tabsOrdered) {
        OrderTabsAsLaidOut(*this);
        m_tabsOrdered = true;
    }
    QDialog::showEvent(event);
}

void CBlockDlg::accept()
{
    // The reader that refused has shown its message already. Check must come after this step,
    // because it works on the members, not on the texts.
    if (!ReadControls())
        return;
    if (const CheckResult refusal = Check()) {
        ShowRefusal(*refusal);
        // Only what the refusal names is put back; the other values just read stay in the members
        // and the controls.
        Restore(refusal->restore);
        return;
    }
    QDialog::accept();
}

void CBlockDlg::Apply(CQvRect& block) const
{
    block.m_page = m_page;
    block.m_blockNumber = m_blockNumber;
    // Copies up to the shorter of the two lists, so neither is overrun and further values in the
    // block stay as they are.
    for (std::size_t i = 0; i < m_aiValues.size() && i < block.m_aiValues.size(); ++i)
        block.m_aiValues[i] = m_aiValues[i];
    for (std::size_t i = 0; i < m_diValues.size() && i < block.m_diValues.size(); ++i)
        block.m_diValues[i] = m_diValues[i];
}

} // namespace dcs::diagram
