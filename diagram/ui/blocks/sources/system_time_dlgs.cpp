// The system time blocks' dialogs.
#include "diagram/ui/blocks/sources/system_time_dlgs.h"

namespace dcs::diagram {

// Builds the two system time dialogs, which pass their class name and caption to CTemplateBlockDlg
// and add no fields, pins or checks of their own.
CTimeSysCurDlg::CTimeSysCurDlg(const CTimeSysCur& block, const BlockDialogContext& context, QWidget* parent)
    : CTemplateBlockDlg("CTimeSysCurDlg", "系统当前时间功能块", block, context, parent)
{
}

CTimeSysCurSecDlg::CTimeSysCurSecDlg(const CTimeSysCurSec& block, const BlockDialogContext& context,
                                     QWidget* parent)
    : CTemplateBlockDlg("CTimeSysCurSecDlg", "系统当前时间功能块2", block, context, parent)
{
}

} // namespace dcs::diagram
