// CExitDlg, the exit dialog (dialog 130, "EXIT"): the question, the password edit 1001 (shown as
// a password field) and the buttons "确定" and "取消".
#pragma once

#include <QDialog>
#include <QLineEdit>

#include <string>

namespace dcs::combustion {

class CExitDlg : public QDialog {
    Q_OBJECT
public:
    explicit CExitDlg(QWidget* parent = nullptr);

    // The password typed (the edit control 1001).
    std::string Password() const { return m_password->text().toStdString(); }
    QLineEdit* PasswordEdit() const { return m_password; }

private:
    QLineEdit* m_password;
};

} // namespace dcs::combustion
