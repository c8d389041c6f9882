// The dialogs of the system time blocks, CTimeSysCurDlg (系统当前时间功能块) and CTimeSysCurSecDlg
// (系统当前时间功能块2): the page and the block number alone.
#pragma once

#include "diagram/blocks/sources/time_sys_cur.h"
#include "diagram/blocks/sources/time_sys_cur_sec.h"
#include "diagram/ui/blocks/template_block_dlg.h"

namespace dcs::diagram {

class CTimeSysCurDlg : public CTemplateBlockDlg {
public:
    CTimeSysCurDlg(const CTimeSysCur& block, const BlockDialogContext& context, QWidget* parent = nullptr);
};

class CTimeSysCurSecDlg : public CTemplateBlockDlg {
public:
    CTimeSysCurSecDlg(const CTimeSysCurSec& block, const BlockDialogContext& context, QWidget* parent = nullptr);
};

} // namespace dcs::diagram
