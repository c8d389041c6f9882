// The dialogs of the time condition and time arithmetic blocks: CTimeCondDlg (时间条件功能块) sets
// the date and time of day it compares with ("时间设定值"), the value type ("设定值类型") and the
// comparison ("比较形式"); "确定" refuses a date or time field that the diagram file cannot keep.
// CTimeMathDlg (时间运算功能块) picks one of five operations ("运算类型："). A radio group whose
// stored value is outside it shows no button and keeps the value unless one is chosen.
#pragma once

#include "diagram/blocks/sources/time_cond.h"
#include "diagram/blocks/sources/time_math.h"
#include "diagram/ui/blocks/template_block_dlg.h"

#include <array>

namespace dcs::diagram {

class CTimeCondDlg : public CTemplateBlockDlg {
public:
    CTimeCondDlg(const CTimeCond& block, const BlockDialogContext& context, QWidget* parent = nullptr);

protected:
    CheckResult Check() override;

private:
    // Year, month, day, hour, minute, second.
    std::array<int*, 6> m_dateAndTime{};
};

class CTimeMathDlg : public CTemplateBlockDlg {
public:
    CTimeMathDlg(const CTimeMath& block, const BlockDialogContext& context, QWidget* parent = nullptr);
};

} // namespace dcs::diagram
