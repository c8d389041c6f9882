// qv_xdb's about box (dialog 100) and the program's icon (resource 128).
#pragma once

#include <QDialog>
#include <QIcon>

namespace dcs::qvxdb {

QIcon ProgramIcon();

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

} // namespace dcs::qvxdb
