// The buttons of Nexlo's dialogs.
#include "simulator/ui/dialog_buttons.h"

#include <QPushButton>

namespace dcs::simulator {

// Builds the button row and connects it to the dialog's virtual accept() and reject(), so
// overrides of these run on a click. The dialog owns the buttons; the caller must add the returned
// layout to its own.
QHBoxLayout* okCancelButtons(QDialog* dialog)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* ok = new QPushButton(QString::fromUtf8("确定"), dialog);
    ok->setObjectName("ok");
    ok->setDefault(true);
    auto* cancel = new QPushButton(QString::fromUtf8("取消"), dialog);
    cancel->setObjectName("cancel");
    row->addWidget(ok);
    row->addWidget(cancel);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return row;
}

} // namespace dcs::simulator
