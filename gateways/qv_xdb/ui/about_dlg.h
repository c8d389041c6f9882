// qv_xdb's about box (dialog 100: "关于 qv_xdb", "qv_xdb 1.0 版", "确定") and the program's icon
// (resource 128).
#pragma once

#include <QDialog>
#include <QIcon>

#include <memory>

namespace dcs::qvxdb {

QIcon ProgramIcon();
std::unique_ptr<QDialog> makeAboutDlg(QWidget* parent = nullptr);

} // namespace dcs::qvxdb
