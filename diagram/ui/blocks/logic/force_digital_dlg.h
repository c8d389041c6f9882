// CForceDigitalDlg, "设置强制值": the value a forced digital block output takes, chosen from "0"
// and "1" (list 1312, "0" shown when it opens). The chosen item's number is the value; "确定"
// gives it to the forcing command, "取消" forces nothing.
#pragma once

#include <QDialog>

#include <optional>

class QComboBox;

namespace dcs::diagram {

class CForceDigitalDlg : public QDialog {
    Q_OBJECT
public:
    explicit CForceDigitalDlg(QWidget* parent = nullptr);

    // The chosen value, 0.0 until an item is chosen.
    double m_value = 0.0;

    QComboBox* List() const { return m_list; }

private:
    QComboBox* m_list;
};

// Runs the dialog: the chosen value (0 or 1) after "确定", nothing after "取消".
std::optional<int> AskForcedDigitalValue(QWidget* parent = nullptr);

} // namespace dcs::diagram
