// The pin description dialogs of the device drive, the extended device drive, the electrical
// device drive and the step sequencer, opened from their parameter dialogs' buttons
// "输入变量说明..." and "输出变量说明...": the inputs with their initial values, and the outputs'
// texts. The step sequencer's output texts are CStepOutputDescDlg's.
#pragma once

#include "diagram/ui/blocks/logic/description_dlg.h"

namespace dcs::diagram {

// 输入变量说明: the device drive's 13 digital inputs Ovr1 .. ToTP.
class CDeviceInputDescDlg : public DescriptionDlg {
    Q_OBJECT
public:
    explicit CDeviceInputDescDlg(Log& log, QWidget* parent = nullptr);
};

// 输出变量说明: the outputs of the device drive and the extended device drive.
class CDeviceOutputDescDlg : public DescriptionDlg {
    Q_OBJECT
public:
    explicit CDeviceOutputDescDlg(Log& log, QWidget* parent = nullptr);
};

// The extended device drive's 22 digital inputs FB1 .. ReqA, shown in an order of their own.
class CDeviceExInputDescDlg : public DescriptionDlg {
    Q_OBJECT
public:
    explicit CDeviceExInputDescDlg(Log& log, QWidget* parent = nullptr);
};

// 输入变量说明: the electrical device drive's 12 digital inputs ACLS .. Local.
class CEdeviceInputDescDlg : public DescriptionDlg {
    Q_OBJECT
public:
    explicit CEdeviceInputDescDlg(Log& log, QWidget* parent = nullptr);
};

// 输出变量说明: the electrical device drive's outputs.
class CEdeviceOutputDescDlg : public DescriptionDlg {
    Q_OBJECT
public:
    explicit CEdeviceOutputDescDlg(Log& log, QWidget* parent = nullptr);
};

// 输入变量说明: the step sequencer's analog inputs Tmode and BitDis as whole numbers (m_int 0 and
// 1), then its 14 digital inputs (m_int 2..15), in two columns.
class CStepInputDescDlg : public DescriptionDlg {
    Q_OBJECT
public:
    explicit CStepInputDescDlg(Log& log, QWidget* parent = nullptr);
};

} // namespace dcs::diagram
