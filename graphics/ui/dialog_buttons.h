// The "确定" and "取消" buttons of the dialogs and property sheets (object names "ok" and
// "cancel"): OK runs the dialog's accept (which checks and takes the values), Cancel rejects.
#pragma once

#include <QDialog>
#include <QDialogButtonBox>

namespace dcs::graphics::ui {

QDialogButtonBox* MakeOkCancel(QDialog* dialog, Qt::Orientation orientation = Qt::Horizontal);

} // namespace dcs::graphics::ui
