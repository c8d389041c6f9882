// The dialogs of the timers and the totalizer: CTimerDlg (定时器功能块), CTimerExDlg (定时器优化模块)
// and CTimeTotalDlg (积算器功能块): the inputs' values (the digital ones as "0"/"1" lists), the time
// or the totalizer's values, and the mode list, which cannot be changed while the editor debugs the
// station. Their OK check is the block-number check alone.
#pragma once

#include "diagram/blocks/sources/time_total.h"
#include "diagram/blocks/sources/timer.h"
#include "diagram/blocks/sources/timer_ex.h"
#include "diagram/ui/blocks/template_block_dlg.h"

namespace dcs::diagram {

// "SET:置位信号", "RS:复位信号", the time and "定时器工作方式"; the optimised timer has "PV:定时值输入"
// first.
class CTimerBlockDlg : public CTemplateBlockDlg {
protected:
    CTimerBlockDlg(const char* className, const char* caption, const CTimerBlock& block,
                   const BlockDialogContext& context, QWidget* parent, bool withPresetInput, const char* timeLabel);
};

class CTimerDlg : public CTimerBlockDlg {
public:
    CTimerDlg(const CTimer& block, const BlockDialogContext& context, QWidget* parent = nullptr);
};

class CTimerExDlg : public CTimerBlockDlg {
public:
    CTimerExDlg(const CTimerEx& block, const BlockDialogContext& context, QWidget* parent = nullptr);
};

class CTimeTotalDlg : public CTemplateBlockDlg {
public:
    CTimeTotalDlg(const CTimeTotal& block, const BlockDialogContext& context, QWidget* parent = nullptr);
};

} // namespace dcs::diagram
