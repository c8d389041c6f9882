// The balance blocks' dialogs.
#include "diagram/ui/blocks/analog/balance_dialogs.h"

#include "diagram/blocks/analog/dialog_rules.h"

#include <QComboBox>

namespace dcs::diagram {

namespace {
// Builds the dialogs of the two balance blocks from labelled fields, each tied to a control number
// and a pin index. Input values are handled by the base dialog. The eight-input dialog also copies
// the output limits and the output choice into members, lets its fields edit these copies, and
// writes them back in Apply, so the block itself stays unchanged until then.
QString u(const char* s) { return QString::fromUtf8(s); }
} // namespace

CControl2IBDlg::CControl2IBDlg(const CControl2IB& b, const BlockDialogContext& c, QWidget* parent)
    : CBlockDlg("CControl2IBDlg", u("2输入平衡功能模块"), b, c, parent)
{
    FieldGrid& pins = Group(u("输入输出变量说明"), 2);
    const char* analog[] = {"X:模入量", "BIAS:偏置", "YH:输出高限", "YL:输出低限", "TR1:跟踪信号1", "TR2:跟踪信号2"};
    const int ids[] = {1400, 1084, 1401, 1402, 1201, 1202};
    // The index i picks the label, the control number and the analog input, so both arrays must
    // stay in pin order.
    for (int i = 0; i < 6; ++i)
        AnalogInputEdit(pins, u(analog[i]), ids[i], i);
    DigitalInputList(pins, u("TS1:跟踪开关1"), 1326, 0);
    DigitalInputList(pins, u("TS2:跟踪开关2"), 1327, 1);
    pins.AddText(u("Y1:模拟量输出1"));
    pins.AddText(u("Y2:模拟量输出2"));
}

CControlMABalanceDlg::CControlMABalanceDlg(const CControlMABalance& b, const BlockDialogContext& c, QWidget* parent)
    : CBlockDlg("CControlMABalanceDlg", u("8输入平衡功能块"), b, c, parent), m_outputHigh(b.m_outputHigh),
      m_outputLow(b.m_outputLow), m_outputSelect(b.m_outputSelect)
{
    FieldGrid& pins = Group(u("输入输出变量说明"), 2);
    // AI takes analog input 0, so TRk is analog input k while TSk is digital input k - 1. For k =
    // 8 these are inputs 8 and 7, with controls 1208 and 1333.
    AnalogInputEdit(pins, u("AI:模入量"), 1070, 0);
    pins.NextRow();
    for (int k = 1; k <= 8; ++k) {
        AnalogInputEdit(pins, QString("TR%1:").arg(k) + u("跟踪信号") + QString::number(k), 1200 + k, k);
        DigitalInputList(pins, QString("TS%1:").arg(k) + u("跟踪开关") + QString::number(k), 1325 + k, k - 1);
    }
    pins.AddText(u("AO:模拟量输出"));
    pins.AddText(u("DO:数字量输出"));
    FieldGrid& limits = Area(2);
    RealEdit(limits, u("模拟量输出低限:"), 1062, m_outputLow);
    RealEdit(limits, u("模拟量输出高限:"), 1061, m_outputHigh);
    ChoiceList(limits, u("输出值选择："), 1399, kBalanceOutputSelections, m_outputSelect)->setMinimumWidth(110);
}

void CControlMABalanceDlg::Apply(CQvRect& block) const
{
    // The base writes the common values first; the cast then relies on the caller passing a block
    // of this class.
    CBlockDlg::Apply(block);
    auto& b = static_cast<CControlMABalance&>(block);
    b.m_outputHigh = m_outputHigh;
    b.m_outputLow = m_outputLow;
    b.m_outputSelect = m_outputSelect;
}

} // namespace dcs::diagram
