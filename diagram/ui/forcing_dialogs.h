// The dialogs of forcing and holding block outputs: the output choice (303 "请指定模块输出"), the
// forced value of an analog output (304 "设置强制值") and the choice among the forced or held
// outputs to release (336 "请选择输出序号"); the digital value's dialog is the logic blocks'
// (blocks/logic/force_digital_dlg.h). Their entries come from the forcing rules.
#pragma once

#include "platform/log/log.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>

#include <optional>
#include <string>
#include <vector>

namespace dcs::diagram {

// "请选择：" with the block's output entries, the first selected; m_output is the number at the
// start of the selected entry.
class CChooseOutputDlg : public QDialog {
    Q_OBJECT
public:
    CChooseOutputDlg(int typeCode, int outputCount, QWidget* parent = nullptr);

    int m_output = 0;
    QComboBox* List() const { return m_list; }

    void accept() override;

private:
    QComboBox* m_list;
};

// "请设置强制值：" holding a number, 0 when it opens.
class CForceAnalogDlg : public QDialog {
    Q_OBJECT
public:
    explicit CForceAnalogDlg(Log& log, QWidget* parent = nullptr);

    double m_value = 0;
    QLineEdit* ValueEdit() const { return m_edit; }

    // A text that is no number is told and the dialog stays open.
    void accept() override;

private:
    Log& m_log;
    QLineEdit* m_edit;
};

// "请选择：" with the output numbers, none selected when it opens; "确定" without a choice cancels.
class CReleaseOutputDlg : public QDialog {
    Q_OBJECT
public:
    CReleaseOutputDlg(const std::vector<int>& outputs, QWidget* parent = nullptr);

    std::optional<int> m_output;
    QComboBox* List() const { return m_list; }

    void accept() override;

private:
    QComboBox* m_list;
};

} // namespace dcs::diagram
