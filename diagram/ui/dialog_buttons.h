// The buttons that Dovo's dialogs share: "确定" (OK, default), "取消" (Cancel) and "帮助" (help,
// without action), with the object names the tests find them by.
#pragma once

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

namespace dcs::diagram {

struct DialogButtons {
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* help = nullptr;
};

// Makes the buttons of `dialog` into `layout` (a column or a row): OK accepts, Cancel rejects,
// help does nothing.
DialogButtons AddDialogButtons(QDialog& dialog, QBoxLayout& layout, bool cancel = true, bool help = true);

} // namespace dcs::diagram
