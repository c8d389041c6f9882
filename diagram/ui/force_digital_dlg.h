// CForceDigitalDlg, "设置强制值" (305): the forced value of a digital output, "0" or "1".
#pragma once

#include <QComboBox>
#include <QDialog>

namespace dcs::diagram {

// "请设置强制值：" with "0" and "1", "0" selected; m_value follows the selection.
class CForceDigitalDlg : public QDialog {
    Q_OBJECT
public:
    explicit CForceDigitalDlg(QWidget* parent = nullptr);

    double m_value = 0.0;
    QComboBox* List() const { return m_list; }

private:
    QComboBox* m_list;
};

} // namespace dcs::diagram
