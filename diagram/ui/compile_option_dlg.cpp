// The compile options dialog.
#include "diagram/ui/compile_option_dlg.h"

#include "diagram/ui/dialog_buttons.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace dcs::diagram {

// Carries one choice through m_option: the caller sets it before showing the dialog, showEvent
// turns it into a checked button, and accepting turns the checked button back into 0 or 1.
CCompileOptionDlg::CCompileOptionDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("CCompileOptionDlg");
    setWindowTitle(QString::fromUtf8("编译属性"));
    auto* group = new QGroupBox(this);
    m_whole = new QRadioButton(QString::fromUtf8("整体编译"), group);
    m_whole->setObjectName("wholeRadio"); // 1415
    m_single = new QRadioButton(QString::fromUtf8("单站编译"), group);
    m_single->setObjectName("singleStationRadio"); // 1416
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_whole);
    groupLayout->addWidget(m_single);
    groupLayout->addStretch();
    m_whole->setChecked(true);

    auto* buttons = new QVBoxLayout;
    AddDialogButtons(*this, *buttons);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addLayout(buttons);

    // Written on acceptance only, so a cancelled dialog leaves m_option as it was.
    connect(this, &QDialog::accepted, this, [this] { m_option = m_single->isChecked() ? 1 : 0; });
}

// The buttons are set here and not only in the constructor, because the caller assigns m_option
// after construction; any value but 1 selects whole compilation.
void CCompileOptionDlg::showEvent(QShowEvent* event)
{
    (m_option == 1 ? m_single : m_whole)->setChecked(true);
    QDialog::showEvent(event);
}

} // namespace dcs::diagram
