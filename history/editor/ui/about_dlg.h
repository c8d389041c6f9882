// Parvek's about box (100 "关于 Parvek"): the program icon, "KR7700历史数据库组态 1.0 版" and "确定".
#pragma once

#include <QDialog>

namespace dcs::history {

class CAboutDlg : public QDialog {
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

// The program's icon: a card of records over a clock face.
QIcon ParvekIcon();

} // namespace dcs::history
