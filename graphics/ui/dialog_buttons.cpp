// OK and Cancel buttons with the system's texts.
#include "graphics/ui/dialog_buttons.h"

#include <QPushButton>

namespace dcs::graphics::ui {

// Builds the button box of a dialog, which owns it, and makes OK the default button that Enter
// presses.
QDialogButtonBox* MakeOkCancel(QDialog* dialog, Qt::Orientation orientation)
{
    auto* box = new QDialogButtonBox(orientation, dialog);
    QPushButton* ok = box->addButton("确定", QDialogButtonBox::AcceptRole);
    ok->setObjectName("ok");
    ok->setDefault(true);
    QPushButton* cancel = box->addButton("取消", QDialogButtonBox::RejectRole);
    cancel->setObjectName("cancel");
    // QDialog::accept is virtual, so OK reaches the derived dialog's override, which can refuse
    // and keep the dialog open.
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return box;
}

} // namespace dcs::graphics::ui
