// The single-neuron controller's dialog.
#include "diagram/ui/blocks/analog/snc_dlg.h"

#include "diagram/ui/blocks/analog/point_binding_panel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace dcs::diagram {

namespace {
// Builds the parameter dialog from copies of the block's values. The constructor hands each copied
// parameter to a base dialog helper, which ties it to a control by reference, so accepting the
// dialog has already filled the members with the typed values when Check runs. The point bindings
// are kept apart, in the panel's own state, which Check reads and Apply passes on. The block given
// to the constructor is only read; Apply writes to the block it receives.
QString u(const char* s) { return QString::fromUtf8(s); }
} // namespace

CControlSncDlg::CControlSncDlg(const CControlSnc& b, const BlockDialogContext& c, QWidget* parent)
    : CBlockDlg("CControlSncDlg", u("基于单个神经元的自适应控制功能块"), b, c, parent),
      m_learningRate(b.m_learningRate), m_initialGain(b.m_initialGain), m_gainCorrection(b.m_gainCorrection),
      m_deadBand(b.m_deadBand), m_outputHigh(b.m_outputHigh), m_outputLow(b.m_outputLow),
      m_deviationAlarm(b.m_deviationAlarm), m_outputRate(b.m_outputRate)
{
    QHBoxLayout* row = BodyRow();
    auto* left = new QVBoxLayout;
    row->addLayout(left);
    FieldGrid& pins = Group(u("输入输出变量说明"), 2, left);
    AnalogInputEdit(pins, u("PV:过程变量"), 1070, 0);
    AnalogInputEdit(pins, u("SP:设定值"), 1071, 1);
    AnalogInputEdit(pins, u("TR：跟踪值"), 1334, 2);
    DigitalInputList(pins, u("STR:选择跟踪方式"), 1328, 0, true);
    pins.AddText(u("AO:模拟量输出"));
    pins.AddText(u("DO:数字量输出"));
    FieldGrid& params = Group(u("SNC运算参数"), 2, left);
    // RealEdit keeps a reference to the member, not a copy, so each member passed here has to stay
    // in place while the dialog is in use.
    RealEdit(params, u("学习速率："), 1104, m_learningRate);
    RealEdit(params, u("比例系数初值："), 1073, m_initialGain);
    RealEdit(params, u("比例系数\n修正系数："), 1329, m_gainCorrection);
    RealEdit(params, u("死区："), 1171, m_deadBand);
    RealEdit(params, u("输出上限："), 1075, m_outputHigh);
    RealEdit(params, u("输出下限："), 1080, m_outputLow);
    RealEdit(params, u("偏差报警限："), 1076, m_deviationAlarm);
    RealEdit(params, u("输出变化率："), 1081, m_outputRate);
    m_bindings = new PointBindingPanel(BindingDialog::Snc, b, c.points, c.document, this);
    row->addWidget(m_bindings);
}

CheckResult CControlSncDlg::Check()
{
    return CheckSncDialog(m_page, OpeningNumber(), m_blockNumber, Context().NumberTaken(), m_initialGain,
                          m_gainCorrection, m_bindings->m_state.points);
}

void CControlSncDlg::Apply(CQvRect& block) const
{
    CBlockDlg::Apply(block);
    // The cast is not checked at run time: the caller must pass a CControlSnc.
    auto& b = static_cast<CControlSnc&>(block);
    b.m_learningRate = m_learningRate;
    b.m_initialGain = m_initialGain;
    b.m_gainCorrection = m_gainCorrection;
    b.m_deadBand = m_deadBand;
    b.m_outputHigh = m_outputHigh;
    b.m_outputLow = m_outputLow;
    b.m_deviationAlarm = m_deviationAlarm;
    b.m_outputRate = m_outputRate;
    // The base call and the assignments above do not cover the point bindings; without this call
    // they would not reach the block.
    m_bindings->Apply(b);
}

} // namespace dcs::diagram
