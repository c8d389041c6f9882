// The delay and pulse blocks' dialogs.
#include "diagram/ui/blocks/sources/delay_pulse_dlgs.h"

namespace dcs::diagram {

// Builds the dialogs of the two delay blocks and the two pulse blocks. This constructor lays out
// the digital input, the output's text and the delay time; the derived ones add no fields and pass
// on a class name and a caption. A field added here therefore appears in all four dialogs.
CTimeDelayBlockDlg::CTimeDelayBlockDlg(const char* className, const char* caption, const CTimeDelayBlock& block,
                                       const BlockDialogContext& context, QWidget* parent)
    : CTemplateBlockDlg(className, caption, block, context, parent)
{
    FieldGrid& pins = PinGroup(1);
    DigitalInputList(pins, Label("DI:数据量输入"), 1251, 0);
    pins.AddText(Label("DO:数字量输出"));
    // The member belongs to the common base CTimeDelayBlock, so this one field serves the four
    // block types.
    RealParam(Area(1), "延时时间：", 1022, &CTimeDelayBlock::m_dDelayTime);
}

CTimeDelayOnDlg::CTimeDelayOnDlg(const CTimeDelayOn& block, const BlockDialogContext& context, QWidget* parent)
    : CTimeDelayBlockDlg("CTimeDelayOnDlg", "延时开功能块", block, context, parent)
{
}

CTimeDelayOffDlg::CTimeDelayOffDlg(const CTimeDelayOff& block, const BlockDialogContext& context, QWidget* parent)
    : CTimeDelayBlockDlg("CTimeDelayOffDlg", "延时关功能块", block, context, parent)
{
}

CTimePcmDlg::CTimePcmDlg(const CTimePcm& block, const BlockDialogContext& context, QWidget* parent)
    : CTimeDelayBlockDlg("CTimePcmDlg", "脉冲整形功能块", block, context, parent)
{
}

CTimePulseDlg::CTimePulseDlg(const CTimePulse& block, const BlockDialogContext& context, QWidget* parent)
    : CTimeDelayBlockDlg("CTimePulseDlg", "数字脉冲信号发生器", block, context, parent)
{
}

} // namespace dcs::diagram
