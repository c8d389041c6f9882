// CAboutDlg, Gateway's about box (dialog 100, "关于 Gateway"): the program icon, "Gateway 1.0 版" and
// the OK button.
#pragma once

#include <QDialog>
#include <QIcon>

namespace dcs::gateway {

// The program's icon: its windows' and the about box's.
QIcon ProgramIcon();

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

} // namespace dcs::gateway
