// The dialogs of the delay and pulse blocks: CTimeDelayOnDlg (延时开功能块), CTimeDelayOffDlg
// (延时关功能块), CTimePcmDlg (脉冲整形功能块) and CTimePulseDlg (数字脉冲信号发生器): the input's value
// as a "0"/"1" list and "延时时间：". Their OK check is the block-number check alone.
#pragma once

#include "diagram/blocks/sources/time_delay_off.h"
#include "diagram/blocks/sources/time_delay_on.h"
#include "diagram/blocks/sources/time_pcm.h"
#include "diagram/blocks/sources/time_pulse.h"
#include "diagram/ui/blocks/template_block_dlg.h"

namespace dcs::diagram {

class CTimeDelayBlockDlg : public CTemplateBlockDlg {
protected:
    CTimeDelayBlockDlg(const char* className, const char* caption, const CTimeDelayBlock& block,
                       const BlockDialogContext& context, QWidget* parent);
};

class CTimeDelayOnDlg : public CTimeDelayBlockDlg {
public:
    CTimeDelayOnDlg(const CTimeDelayOn& block, const BlockDialogContext& context, QWidget* parent = nullptr);
};

class CTimeDelayOffDlg : public CTimeDelayBlockDlg {
public:
    CTimeDelayOffDlg(const CTimeDelayOff& block, const BlockDialogContext& context, QWidget* parent = nullptr);
};

class CTimePcmDlg : public CTimeDelayBlockDlg {
public:
    CTimePcmDlg(const CTimePcm& block, const BlockDialogContext& context, QWidget* parent = nullptr);
};

class CTimePulseDlg : public CTimeDelayBlockDlg {
public:
    CTimePulseDlg(const CTimePulse& block, const BlockDialogContext& context, QWidget* parent = nullptr);
};

} // namespace dcs::diagram
