// CProjectNameDlg, "请设置项目名称": one edit for the project name.
#pragma once

#include <QDialog>
#include <QLineEdit>

namespace dcs::diagram {

class CProjectNameDlg : public QDialog {
    Q_OBJECT
public:
    CProjectNameDlg(const QString& name, QWidget* parent = nullptr);

    QString name() const { return m_edit->text(); }
    QLineEdit* edit() const { return m_edit; }

private:
    QLineEdit* m_edit;
};

} // namespace dcs::diagram
