// The project name dialog.
#include "diagram/ui/project_name_dlg.h"

#include "diagram/ui/dialog_buttons.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace dcs::diagram {

// Places one prefilled edit beside a column of dialog buttons. The text is neither checked nor
// stored on closing: name() reads the edit itself, so it may be empty, holds the typed text even
// after a cancel, and must be read while the dialog exists.
CProjectNameDlg::CProjectNameDlg(const QString& name, QWidget* parent) : QDialog(parent)
{
    setObjectName("CProjectNameDlg");
    setWindowTitle(QString::fromUtf8("请设置项目名称"));
    auto* group = new QGroupBox(QString::fromUtf8("请设置项目名称"), this);
    m_edit = new QLineEdit(name, group);
    m_edit->setObjectName("projectNameEdit");
    m_edit->setMinimumWidth(260);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_edit);
    groupLayout->addStretch();

    auto* buttons = new QVBoxLayout;
    AddDialogButtons(*this, *buttons);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addLayout(buttons);
}

} // namespace dcs::diagram
