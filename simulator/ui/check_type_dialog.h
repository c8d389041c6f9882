// Dialog 137 "检测类型设置" over the check choice's logic (CCheckTypeDlg): the box "不检查点名" (1028),
// ticked at the start, and the radio pairs "仿真机侧点确认" (1024 "按点名", 1025 "按索引号") and
// "DCS侧点确认" (1026 "按点名", 1027 "按索引号"), enabled exactly while the box is cleared.
#pragma once

#include "simulator/document/check_type_dlg.h"

#include <QDialog>

class QCheckBox;
class QRadioButton;

namespace dcs::simulator {

class CheckTypeDialog : public QDialog {
public:
    static constexpr int kNoCheck = 1028;
    static constexpr int kRadios[4] = {1024, 1025, 1026, 1027};

    CheckTypeDialog(CCheckTypeDlg& data, QWidget* parent = nullptr);

    QCheckBox* noCheckBox() const { return m_noCheck; }
    QRadioButton* radio(int id) const;

    void accept() override;

private:
    void enableRadios();

    CCheckTypeDlg& m_data;
    QCheckBox* m_noCheck = nullptr;
    QRadioButton* m_radios[4] = {};
};

// Runs the dialog: the check's choices, or nothing for no check (the box ticked, or Cancel).
std::optional<CheckOptions> runCheckTypeDialog(QWidget* parent);

} // namespace dcs::simulator
