// The arithmetic blocks' dialogs.
#include "diagram/ui/blocks/math/arithmetic_dlgs.h"

#include "diagram/ui/blocks/block_pictures.h"

namespace dcs::diagram {

// Lays out the dialogs of the four arithmetic blocks, each with its formula as a picture, the
// inputs' values, and the gains and bias. Inputs are addressed by index and parameters by pointers
// to the block's members, so the classes need neither copies of the values nor an Apply of their
// own; CTemplateBlockDlg does that work. The formulas are fixed text and don't follow the typed
// gains.
CMathAddDlg::CMathAddDlg(const CMathAdd& block, const BlockDialogContext& context, QWidget* parent)
    : CTemplateBlockDlg("CMathAddDlg", "加法功能块", block, context, parent)
{
    // The size is given twice, once for the space in the dialog and once for the painter; change
    // both together.
    Picture({245, 23}, FormulaPaint({245, 23}, "AO = k<sub>1</sub>·AI1 + k<sub>2</sub>·AI2 + ··· + k<sub>4</sub>·AI4"));
    FieldGrid& pins = PinGroup();
    pins.AddText(Label("模拟量输入"));
    AnalogInputEdit(pins, "AI1:", 1070, 0);
    // The ids are not consecutive (1070, 1075, 1073, 1074); it is the last argument, 0 to 3, that
    // picks the input.
    AnalogInputEdit(pins, "AI2:", 1075, 1);
    AnalogInputEdit(pins, "AI3:", 1073, 2);
    AnalogInputEdit(pins, "AI4:", 1074, 3);
    pins.AddText(Label("模拟量输出"));
    pins.AddText("AO");
    FieldGrid& gains = Frame("系数");
    RealParam(gains, "k1:", 1082, &CMathAdd::m_k1);
    RealParam(gains, "k2:", 1083, &CMathAdd::m_k2);
    RealParam(gains, "k3:", 1071, &CMathAdd::m_k3);
    RealParam(gains, "k4:", 1072, &CMathAdd::m_k4);
}

CMathSubDlg::CMathSubDlg(const CMathSub& block, const BlockDialogContext& context, QWidget* parent)
    : CTemplateBlockDlg("CMathSubDlg", "减法功能块 ", block, context, parent)
{
    // With AI1 = 10, k1 = 2, AI2 = 3 and k2 = 4 the formula gives 20 − 12 = 8.
    Picture({157, 19}, FormulaPaint({157, 19}, "AO = AI1·k<sub>1</sub> − AI2·k<sub>2</sub>"));
    FieldGrid& pins = PinGroup();
    AnalogInputEdit(pins, Label("被减数AI1："), 1070, 0);
    AnalogInputEdit(pins, Label("减数AI2："), 1075, 1);
    pins.AddText(Label("模拟量输出:AO"));
    FieldGrid& gains = Area();
    // These gains use ids 1079 and 1080, not the 1082 and 1083 of the other three dialogs.
    RealParam(gains, "被减数系数k1：", 1079, &CMathSub::m_k1);
    RealParam(gains, "减数系数k2：", 1080, &CMathSub::m_k2);
}

CMathMultDlg::CMathMultDlg(const CMathMult& block, const BlockDialogContext& context, QWidget* parent)
    : CTemplateBlockDlg("CMathMultDlg", "乘法功能块", block, context, parent)
{
    // Bias is added after the product and is not scaled by the gains: (2·3)·(4·0.5) + 1 = 13.
    Picture({219, 21}, FormulaPaint({219, 21}, "AO = (AI1·k<sub>1</sub>)·(AI2·k<sub>2</sub>) + Bias"));
    FieldGrid& pins = PinGroup();
    AnalogInputEdit(pins, Label("被乘数AI1："), 1070, 0);
    AnalogInputEdit(pins, Label("乘数AI2："), 1075, 1);
    pins.AddText(Label("模拟量输出:AO"));
    FieldGrid& params = Area();
    RealParam(params, "系数k1:", 1082, &CMathMult::m_k1);
    RealParam(params, "系数k2:", 1083, &CMathMult::m_k2);
    RealParam(params, "偏置Bias:", 1084, &CMathMult::m_bias);
}

CMathDivDlg::CMathDivDlg(const CMathDiv& block, const BlockDialogContext& context, QWidget* parent)
    : CTemplateBlockDlg("CMathDivDlg", "除法功能块", block, context, parent)
{
    // k2 belongs to the divisor, so doubling it halves the quotient, and Bias is added last: (6·2)
    // / (3·2) + 1 = 3.
    Picture({217, 23}, FormulaPaint({217, 23}, "AO = (AI1·k<sub>1</sub>) / (AI2·k<sub>2</sub>) + Bias"));
    FieldGrid& pins = PinGroup();
    AnalogInputEdit(pins, Label("被除数AI1："), 1070, 0);
    AnalogInputEdit(pins, Label("除数AI2："), 1075, 1);
    pins.AddText(Label("模拟量输出:AO"));
    FieldGrid& params = Area();
    RealParam(params, "系数k1:", 1082, &CMathDiv::m_k1);
    RealParam(params, "系数k2:", 1083, &CMathDiv::m_k2);
    RealParam(params, "偏置Bias:", 1084, &CMathDiv::m_bias);
}

} // namespace dcs::diagram
