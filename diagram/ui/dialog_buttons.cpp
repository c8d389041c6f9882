// The dialogs' common buttons.
#include "diagram/ui/dialog_buttons.h"

namespace dcs::diagram {

// Creates a dialog's standard buttons in the order OK, Cancel, help and appends them to the
// caller's layout; the dialog owns them, and pointers to buttons not asked for stay null.
DialogButtons AddDialogButtons(QDialog& dialog, QBoxLayout& layout, bool cancel, bool help)
{
    DialogButtons b;
    b.ok = new QPushButton(QString::fromUtf8("确定"), &dialog);
    b.ok->setObjectName("okButton");
    b.ok->setDefault(true);
    QObject::connect(b.ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    layout.addWidget(b.ok);
    if (cancel) {
        b.cancel = new QPushButton(QString::fromUtf8("取消"), &dialog);
        b.cancel->setObjectName("cancelButton");
        QObject::connect(b.cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
        layout.addWidget(b.cancel);
    }
    if (help) {
        b.help = new QPushButton(QString::fromUtf8("帮助"), &dialog);
        b.help->setObjectName("helpButton");
        // Otherwise a focused help button would become the default and take Enter from OK.
        b.help->setAutoDefault(false);
        layout.addWidget(b.help);
    }
    return b;
}

} // namespace dcs::diagram
