// CStepOutputDescDlg, "输出变量说明": a fixed text that explains the step sequencer's outputs.
#pragma once

#include <QDialog>

namespace dcs::diagram {

class CStepOutputDescDlg : public QDialog {
    Q_OBJECT
public:
    explicit CStepOutputDescDlg(QWidget* parent = nullptr);
};

} // namespace dcs::diagram
