// The exit dialog.
#include "combustion/ui/exit_dlg.h"

#include "combustion/core/kalq_texts.h"
#include "combustion/ui/kalq_icons.h"
#include "combustion/ui/ui_text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dcs::combustion {

// Builds the exit dialog and turns its two buttons into the dialog's result. OK accepts whatever
// was typed, even nothing: the password is not checked here, so the caller has to read Password()
// after acceptance and decide. The widgets belong to the dialog through their parent.
CExitDlg::CExitDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("CExitDlg");
    setWindowTitle(QText(kExitCaption));
    auto* icon = new QLabel(this);
    icon->setObjectName("control1000");
    icon->setPixmap(ExitIcon().pixmap(32, 32));
    auto* question = new QLabel(QText(kExitQuestion), this);
    question->setObjectName("questionLabel");
    auto* prompt = new QLabel(QText(kExitPrompt), this);
    prompt->setObjectName("promptLabel");
    m_password = new QLineEdit(this);
    m_password->setObjectName("edit1001");
    // What is typed is never shown.
    m_password->setEchoMode(QLineEdit::Password);
    prompt->setBuddy(m_password);

    auto* ok = new QPushButton(QText(kOk), this);
    ok->setObjectName("IDOK");
    // The default button is the one Enter presses, so the password can be confirmed from the
    // keyboard.
    ok->setDefault(true);
    auto* cancel = new QPushButton(QText(kCancel), this);
    cancel->setObjectName("IDCANCEL");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Made without a parent; the addLayout call below hands it to the dialog's main layout.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    grid->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(question, 0, 1, 1, 2);
    grid->addWidget(prompt, 1, 1);
    grid->addWidget(m_password, 1, 2);
    grid->setColumnStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    // Typing can start at once, without first clicking the edit.
    m_password->setFocus();
}

} // namespace dcs::combustion
