// CAboutDlg, Gateway's about box (dialog 100, "关于 Gateway"): the program icon, "Gateway 1.0 版" and
// the OK button.
#pragma once

#include "platform/ui/about_box.h"

#include <QIcon>

namespace dcs::gateway {

// The program's icon: its windows' and the about box's.
QIcon ProgramIcon();

class CAboutDlg : public ui::AboutBox {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

} // namespace dcs::gateway
