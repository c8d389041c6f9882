// The buttons of Nexlo's dialogs: "确定" (OK, the default) and "取消" (Cancel), right-aligned in a
// row, with the object names the tests find them by ("ok", "cancel").
#pragma once

#include <QDialog>
#include <QHBoxLayout>

namespace dcs::simulator {

QHBoxLayout* okCancelButtons(QDialog* dialog);

} // namespace dcs::simulator
