// The PID blocks' dialogs.
#include "diagram/ui/blocks/analog/pid_dialogs.h"

#include "diagram/blocks/analog/dialog_rules.h"
#include "diagram/ui/blocks/analog/point_binding_panel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace dcs::diagram {

namespace {

// Builds the dialogs of two PID block types around a shared set of parameters. Each constructor
// copies the block's values into m_params with ParamsOf and hands the fields of that copy to the
// edits and choice lists; Apply carries the copy back with ApplyParams. CControlPidDlg also holds
// a PointBindingPanel, whose state is tested in Check and written in Apply. The blocks differ in
// their inputs and in the output range, which the templates settle at compile time for each block
// type.
QString u(const char* s) { return QString::fromUtf8(s); }

template <class Block>
PidParameters ParamsOf(const Block& b)
{
    // The values are positional and must follow the declaration order in PidParameters; most are
    // doubles, so two swapped entries would still compile. 100.0 and 0.0 fill the range slots for
    // a block type without those members.
    PidParameters p{b.m_k1, b.m_k2, b.m_k3, b.m_derivativeGain, b.m_pvGain, b.m_pvBias, b.m_spGain, b.m_spBias,
                    100.0, 0.0, b.m_outputHigh, b.m_outputLow, b.m_deviationAlarm, b.m_outputRate,
                    b.m_action, b.m_outputMode};
    // The test is made for each block type and the discarded branch is not instantiated, so a type
    // without m_outputRangeHigh compiles and keeps 100 and 0.
    if constexpr (requires { b.m_outputRangeHigh; }) {
        p.outputRangeHigh = b.m_outputRangeHigh;
        p.outputRangeLow = b.m_outputRangeLow;
    }
    return p;
}

// The reverse of ParamsOf: a parameter added there needs its line here as well, or a changed value
// would not reach the block.
template <class Block>
void ApplyParams(const PidParameters& p, Block& b)
{
    b.m_k1 = p.k1;
    b.m_k2 = p.k2;
    b.m_k3 = p.k3;
    b.m_derivativeGain = p.derivativeGain;
    b.m_pvGain = p.pvGain;
    b.m_pvBias = p.pvBias;
    b.m_spGain = p.spGain;
    b.m_spBias = p.spBias;
    if constexpr (requires { b.m_outputRangeHigh; }) {
        b.m_outputRangeHigh = p.outputRangeHigh;
        b.m_outputRangeLow = p.outputRangeLow;
    }
    b.m_outputHigh = p.outputHigh;
    b.m_outputLow = p.outputLow;
    b.m_deviationAlarm = p.deviationAlarm;
    b.m_outputRate = p.outputRate;
    b.m_action = p.action;
    b.m_outputMode = p.outputMode;
}

// The parameter edits both PID dialogs share, through the dialog's own edit maker; the plain PID's
// dialog also has the output range.
template <class MakeEdit>
void PidParameterEdits(MakeEdit edit, PidParameters& p, bool withOutputRange)
{
    edit(u("K1比例增益："), 1154, p.k1);
    edit(u("K2积分时间(分)："), 1077, p.k2);
    edit(u("K3微分时间(分)："), 1157, p.k3);
    edit(u("微分增益："), 1078, p.derivativeGain);
    edit(u("PV增益："), 1158, p.pvGain);
    edit(u("PV偏置："), 1085, p.pvBias);
    edit(u("SP增益："), 1159, p.spGain);
    edit(u("SP偏置："), 1086, p.spBias);
    if (withOutputRange) {
        edit(u("输出量程上限："), 1074, p.outputRangeHigh);
        edit(u("输出量程下限："), 1079, p.outputRangeLow);
    }
    edit(u("输出上限："), 1075, p.outputHigh);
    edit(u("输出下限："), 1080, p.outputLow);
    edit(u("偏差报警限："), 1076, p.deviationAlarm);
    edit(u("输出变化率："), 1081, p.outputRate);
}

} // namespace

CControlPidDlg::CControlPidDlg(const CControlPid& b, const BlockDialogContext& c, QWidget* parent)
    : CBlockDlg("CControlPidDlg", u("PID控制功能块"), b, c, parent), m_params(ParamsOf(b))
{
    QHBoxLayout* row = BodyRow();
    auto* left = new QVBoxLayout;
    row->addLayout(left);
    FieldGrid& pins = Group(u("输入输出变量说明"), 2, left);
    const char* labels[] = {"PV：过程变量", "SP：设定值", "FF：前馈值", "TR：跟踪值",
                            "KKP：比例增益", "KTI：积分增益", "KTD：微分增益", "PIDDB:死区"};
    // Labels and ids are matched by index, and the index is also the input's number: i = 4 gives
    // KKP, id 1073, input 4. A new entry must go into both arrays and the loop bound.
    const int ids[] = {1070, 1087, 1071, 1072, 1073, 1082, 1083, 1084};
    for (int i = 0; i < 8; ++i)
        AnalogInputEdit(pins, u(labels[i]), ids[i], i);
    DigitalInputList(pins, u("STR:跟踪方式"), 1248, 0);
    pins.AddText(u("AO：模拟量输出"));
    pins.AddText(u("DO：数字量输出"));
    FieldGrid& params = Group(u("PID运算参数"), 2, left);
    // The member is passed on by reference so that RealEdit gets the field of m_params itself, not
    // a copy. Capturing the local variables by reference is fine because the lambda is called only
    // while PidParameterEdits runs.
    PidParameterEdits([&](const QString& label, int id, double& member) { RealEdit(params, label, id, member); },
                      m_params, true);
    PidParameters& p = m_params;
    auto* right = new QVBoxLayout;
    row->addLayout(right);
    FieldGrid& modes = Group(u("方式选择"), 1, right);
    ChoiceList(modes, u("动作方向："), 1155, kPidActions, p.action);
    ChoiceList(modes, u("输出方式："), 1156, kPidOutputModes, p.outputMode);
    m_bindings = new PointBindingPanel(BindingDialog::Pid, b, c.points, c.document, this);
    right->addWidget(m_bindings);
}

CheckResult CControlPidDlg::Check()
{
    // Tests the points now chosen in the panel, which the block does not have until Apply.
    return CheckPidDialog(m_page, OpeningNumber(), m_blockNumber, Context().NumberTaken(), m_bindings->m_state.points);
}

void CControlPidDlg::Apply(CQvRect& block) const
{
    CBlockDlg::Apply(block);
    auto& b = static_cast<CControlPid&>(block);
    ApplyParams(m_params, b);
    m_bindings->Apply(b);
}

CControlPidExDlg::CControlPidExDlg(const CControlPidEx& b, const BlockDialogContext& c, QWidget* parent)
    : CBlockDlg("CControlPidExDlg", u("PID优化模块"), b, c, parent), m_params(ParamsOf(b))
{
    QHBoxLayout* row = BodyRow();
    FieldGrid& pins = Group(u("输入输出变量说明"), 2, row);
    const char* labels[] = {"PV：过程变量", "SP：设定值", "FF：前馈值", "TR：跟踪值", "KKP：比例作用",
                            "KTI：积分时间", "KTD：微分时间", "KKD：微分作用", "PIDDB：死区"};
    // KKD takes input 7 here, so PIDDB moves to input 8 while keeping id 1084; in CControlPidDlg
    // it is input 7.
    const int ids[] = {1070, 1087, 1071, 1072, 1073, 1082, 1083, 1088, 1084};
    for (int i = 0; i < 9; ++i)
        AnalogInputEdit(pins, u(labels[i]), ids[i], i);
    pins.NextRow();
    DigitalInputList(pins, u("STR：跟踪方式"), 1248, 0);
    DigitalInputList(pins, u("IL:闭锁增"), 1249, 1);
    DigitalInputList(pins, u("DL:闭锁减"), 1250, 2);
    pins.AddText(u("AO：模拟量输出"));
    pins.AddText(u("DO：数字量输出"));
    FieldGrid& params = Group(u("PID运算参数"), 2, row);
    PidParameterEdits([&](const QString& label, int id, double& member) { RealEdit(params, label, id, member); },
                      m_params, false);
    PidParameters& p = m_params;
    ChoiceList(params, u("动作方向："), 1155, kPidActions, p.action);
    ChoiceList(params, u("输出方式："), 1156, kPidOutputModes, p.outputMode);
}

void CControlPidExDlg::Apply(CQvRect& block) const
{
    CBlockDlg::Apply(block);
    ApplyParams(m_params, static_cast<CControlPidEx&>(block));
}

} // namespace dcs::diagram
