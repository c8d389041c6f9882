// The limit and rate blocks' dialogs.
#include "diagram/ui/blocks/math/limit_rate_dlgs.h"

namespace dcs::diagram {

// Lays out two pairs of dialogs, each pair over a shared base. The limiters take their limits as
// inputs, so CLimiterDlg shows three input values and the derived classes supply only the
// captions. The alarms keep their limits as block parameters, so Pins() builds the input part and
// the base's template constructor adds the parameter fields.
CLimiterDlg::CLimiterDlg(const char* className, const char* caption, const CQvRect& block,
                         const BlockDialogContext& context, QWidget* parent, const char* upperLabel,
                         const char* lowerLabel)
    : CTemplateBlockDlg(className, caption, block, context, parent)
{
    FieldGrid& pins = PinGroup();
    AnalogInputEdit(pins, Label("模拟量输入AI:"), 1070, 0);
    pins.NextRow();
    // Ids and input indices run opposite ways: the upper limit is input 1 with id 1072, the lower
    // is input 2 with id 1071.
    AnalogInputEdit(pins, Label(upperLabel), 1072, 1);
    AnalogInputEdit(pins, Label(lowerLabel), 1071, 2);
    pins.AddText(Label("模拟量输出:AO"));
}

CNonLinearityRangeDlg::CNonLinearityRangeDlg(const CNonLinearityRange& block, const BlockDialogContext& context,
                                             QWidget* parent)
    : CLimiterDlg("CNonLinearityRangeDlg", "限幅功能块", block, context, parent, "幅值上限UL:", "幅值下限DL:")
{
}

// The acceleration limit takes the upper label's place and so input 1, the deceleration limit
// input 2.
CNonLinearityRatioDlg::CNonLinearityRatioDlg(const CNonLinearityRatio& block, const BlockDialogContext& context,
                                             QWidget* parent)
    : CLimiterDlg("CNonLinearityRatioDlg", "限速功能块", block, context, parent, "加速限制AL:", "减速限制DL:")
{
}

// Called by the template constructor in the header; the area it returns is where that constructor
// puts the dead band and the limits.
FieldGrid& CNonLinearityAlarmDlg::Pins()
{
    FieldGrid& pins = PinGroup();
    AnalogInputEdit(pins, Label("模拟量输入AI:"), 1070, 0);
    pins.AddText(Label("数字量输出:DO"));
    return Area();
}

// The block is passed on with its own type, from which the base constructor deduces whose
// m_alarmBand, m_alarmHigh and m_alarmLow to edit.
CNonLinearityRangeAlmDlg::CNonLinearityRangeAlmDlg(const CNonLinearityRangeAlm& block,
                                                   const BlockDialogContext& context, QWidget* parent)
    : CNonLinearityAlarmDlg("CNonLinearityRangeAlmDlg", "幅值报警功能块", block, context, parent)
{
}

CNonLinearityRatioAlmDlg::CNonLinearityRatioAlmDlg(const CNonLinearityRatioAlm& block,
                                                   const BlockDialogContext& context, QWidget* parent)
    : CNonLinearityAlarmDlg("CNonLinearityRatioAlmDlg", "速率报警功能块", block, context, parent)
{
}

} // namespace dcs::diagram
