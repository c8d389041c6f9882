// The forcing and holding dialogs.
#include "diagram/ui/forcing_dialogs.h"

#include "diagram/online/output_forcing.h"
#include "diagram/ui/core/field_checks.h"
#include "diagram/ui/dialog_buttons.h"
#include "diagram/ui/field_refusal.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace dcs::diagram {

namespace {

// Asks for the output to force or hold, the value to force, or the output to release. Each dialog
// builds its one control, has ArrangePromptDialog() set it beside the buttons, and leaves its
// answer in a public member. The output dialogs get the number back from the entry's text through
// OutputNumberOfEntry().
QComboBox* DropDownList(QWidget* parent, const char* name, const std::vector<std::string>& entries)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setMinimumWidth(120);
    for (const auto& e : entries)
        list->addItem(QString::fromStdString(e));
    return list;
}

// A prompt over a control in a frame, the buttons to the right.
void ArrangePromptDialog(QDialog& dialog, const char* prompt, QWidget* control)
{
    auto* group = new QGroupBox(&dialog);
    auto* g = new QVBoxLayout(group);
    g->addWidget(new QLabel(QString::fromUtf8(prompt), group));
    // The control comes in as a child of the dialog; adding it to the group's layout makes the
    // group its parent.
    g->addWidget(control);
    g->addStretch();
    auto* buttons = new QVBoxLayout;
    AddDialogButtons(dialog, *buttons, true, false);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(&dialog);
    layout->addWidget(group, 1);
    layout->addLayout(buttons);
}

} // namespace

CChooseOutputDlg::CChooseOutputDlg(int typeCode, int outputCount, QWidget* parent) : QDialog(parent)
{
    setObjectName("CChooseOutputDlg");
    setWindowTitle(QString::fromUtf8("请指定模块输出"));
    m_list = DropDownList(this, "combo1311", ChooseOutputEntries(typeCode, outputCount));
    m_list->setCurrentIndex(m_list->count() > 0 ? 0 : -1);
    ArrangePromptDialog(*this, "请选择：", m_list);
}

void CChooseOutputDlg::accept()
{
    // Read only on OK; an empty list has index -1 and gives 0.
    m_output = m_list->currentIndex() >= 0 ? OutputNumberOfEntry(m_list->currentText().toStdString()) : 0;
    QDialog::accept();
}

CForceAnalogDlg::CForceAnalogDlg(Log& log, QWidget* parent) : QDialog(parent), m_log(log)
{
    setObjectName("CForceAnalogDlg");
    setWindowTitle(QString::fromUtf8("设置强制值"));
    m_edit = new QLineEdit(QString::number(m_value), this);
    m_edit->setObjectName("edit1070");
    ArrangePromptDialog(*this, "请设置强制值：", m_edit);
    // The keyboard starts in the value with the offered 0 selected, so what is typed replaces it.
    m_edit->setFocus();
    m_edit->selectAll();
}

void CForceAnalogDlg::accept()
{
    // Holds either the number or the text of the refusal; on a refusal m_value keeps what it had.
    const auto v = ReadNumberField(m_edit->text().toStdString());
    if (const auto* refusal = std::get_if<std::string>(&v)) {
        RefuseField(m_log, Message{*refusal, "", MessageKind::Warning}, *m_edit);
        return;
    }
    m_value = std::get<double>(v);
    QDialog::accept();
}

CReleaseOutputDlg::CReleaseOutputDlg(const std::vector<int>& outputs, QWidget* parent) : QDialog(parent)
{
    setObjectName("CReleaseOutputDlg");
    setWindowTitle(QString::fromUtf8("请选择输出序号"));
    m_list = DropDownList(this, "combo1336", ReleaseOutputEntries(outputs));
    // A filled combo box makes its first entry current; undoing that before the connection below
    // leaves m_output empty until the user picks an entry.
    m_list->setCurrentIndex(-1);
    connect(m_list, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            m_output = OutputNumberOfEntry(m_list->itemText(index).toStdString());
    });
    ArrangePromptDialog(*this, "请选择：", m_list);
}

void CReleaseOutputDlg::accept()
{
    // Without a choice the dialog ends as rejected, so an accepted one has m_output set.
    if (!m_output) {
        reject();
        return;
    }
    QDialog::accept();
}

} // namespace dcs::diagram
