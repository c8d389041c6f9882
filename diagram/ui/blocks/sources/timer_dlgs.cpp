// The timers' and the totalizer's dialogs.
#include "diagram/ui/blocks/sources/timer_dlgs.h"

#include <QAbstractItemView>

namespace dcs::diagram {

// Builds the dialogs of the two timers and the totalizer from the helpers of CTemplateBlockDlg.
// Both timers share one protected constructor: a flag adds the preset input, and the label names
// the unit of the time, milliseconds for CTimerDlg and seconds for CTimerExDlg. Input controls are
// bound by pin index, while the time, the mode and the totalizer's values are bound by member
// pointer to copies that the base's Apply writes back.
CTimerBlockDlg::CTimerBlockDlg(const char* className, const char* caption, const CTimerBlock& block,
                               const BlockDialogContext& context, QWidget* parent, bool withPresetInput,
                               const char* timeLabel)
    : CTemplateBlockDlg(className, caption, block, context, parent)
{
    FieldGrid& pins = PinGroup(1);
    if (withPresetInput)
        AnalogInputEdit(pins, Label("PV:定时值输入"), 1070, 0);
    // Analog and digital inputs are counted apart: SET is digital input 0 even when PV is analog
    // input 0.
    DigitalInputList(pins, Label("SET:置位信号"), 1318, 0);
    DigitalInputList(pins, Label("RS:复位信号"), 1270, 1);
    pins.AddText(Label("AO:计时时间值(秒)"));
    pins.AddText(Label("DO:计时时间到标志"));
    FieldGrid& params = Area(1);
    // The integer is shown as stored for both timers; the unit lies in the label alone, and
    // nothing is converted here.
    IntParam(params, timeLabel, 1200, &CTimerBlock::m_time);
    // The minimum width is set on the drop-down view, not on the closed box.
    ModeParam(params, "定时器工作方式", 1271, kTimerModes, &CTimerBlock::m_mode)->view()->setMinimumWidth(85);
}

CTimerDlg::CTimerDlg(const CTimer& block, const BlockDialogContext& context, QWidget* parent)
    : CTimerBlockDlg("CTimerDlg", "定时器功能块", block, context, parent, false, "计时时间(毫秒)")
{
}

CTimerExDlg::CTimerExDlg(const CTimerEx& block, const BlockDialogContext& context, QWidget* parent)
    : CTimerBlockDlg("CTimerExDlg", "定时器优化模块", block, context, parent, true, "计时时间(秒)")
{
}

CTimeTotalDlg::CTimeTotalDlg(const CTimeTotal& block, const BlockDialogContext& context, QWidget* parent)
    : CTemplateBlockDlg("CTimeTotalDlg", "积算器功能块", block, context, parent)
{
    FieldGrid& pins = Frame("输入输出变量说明", 1);
    AnalogInputEdit(pins, Label("AI：模拟量输入"), 1070, 0);
    DigitalInputList(pins, Label("SET：开关信号"), 1251, 0);
    pins.AddText(Label("IV：积算值"));
    pins.AddText(Label("LV：前一次的积算值"));
    FieldGrid& params = Area(1);
    RealParam(params, "积算初值：", 1006, &CTimeTotal::m_initialTotal);
    RealParam(params, "转换系数：", 1071, &CTimeTotal::m_coefficient);
    ModeParam(params, "计算方式：", 1095, kTotalModes, &CTimeTotal::m_mode)->view()->setMinimumWidth(70);
}

} // namespace dcs::diagram
