// The unary function blocks' dialogs.
#include "diagram/ui/blocks/math/unary_function_dlgs.h"

#include "diagram/blocks/math/math_rules.h"
#include "diagram/ui/blocks/block_pictures.h"

#include <QLineEdit>

namespace dcs::diagram {

// Builds the dialogs of five one-input function blocks. The shared constructor makes the formula
// picture and the pin group, and keeps the grid that PictureAndPins returns; each derived
// constructor then adds its own parameters through Params(). The base class must be built first,
// because PictureAndPins works on it from the initializer list. The logarithm's dialog alone adds
// its own check and restores its base.
CMathUnaryDlg::CMathUnaryDlg(const char* className, const char* caption, const CQvRect& block,
                             const BlockDialogContext& context, QWidget* parent, QSize pictureSize, const char* formula)
    : CTemplateBlockDlg(className, caption, block, context, parent),
      m_params(&PictureAndPins(pictureSize, FormulaPaint(pictureSize, QString::fromUtf8(formula)), Pin::Analog,
                               "模拟量输入：", 1070, "模拟量输出"))
{
}

CMathAbsDlg::CMathAbsDlg(const CMathAbs& block, const BlockDialogContext& context, QWidget* parent)
    : CMathUnaryDlg("CMathAbsDlg", "绝对值功能块", block, context, parent, {129, 27}, "AO = k·|AI| + Bias")
{
    RealParam(Params(), "系数k：", 1015, &CMathAbs::m_k);
    RealParam(Params(), "偏置Bias：", 1084, &CMathAbs::m_bias);
}

// NextRow gives the cut-off a row of its own, so k and Bias share the next one; without it k would
// stand beside the cut-off.
CMathSqrtDlg::CMathSqrtDlg(const CMathSqrt& block, const BlockDialogContext& context, QWidget* parent)
    : CMathUnaryDlg("CMathSqrtDlg", "开方功能块", block, context, parent, {137, 23},
                    "AO = k·√<span style=\"text-decoration: overline\">AI</span> + Bias")
{
    RealParam(Params(), "零点切除值：", 1088, &CMathSqrt::m_cutOff);
    Params().NextRow();
    RealParam(Params(), "系数k：", 1015, &CMathSqrt::m_k);
    RealParam(Params(), "偏置Bias：", 1084, &CMathSqrt::m_bias);
}

CMathExpDlg::CMathExpDlg(const CMathExp& block, const BlockDialogContext& context, QWidget* parent)
    : CMathUnaryDlg("CMathExpDlg", "指数函数功能块", block, context, parent, {129, 21}, "AO = k·a<sup>AI</sup> + Bias")
{
    RealParam(Params(), "底数a：", 1091, &CMathExp::m_a);
    RealParam(Params(), "系数k：", 1015, &CMathExp::m_k);
    RealParam(Params(), "偏置Bias：", 1084, &CMathExp::m_bias);
}

// Here a is the exponent, while in CMathExpDlg it is the base: with a = 2, AI = 3, k = 1 and Bias
// = 0 this formula gives 9 and that one 8.
CMathPowerDlg::CMathPowerDlg(const CMathPower& block, const BlockDialogContext& context, QWidget* parent)
    : CMathUnaryDlg("CMathPowerDlg", "幂函数功能块", block, context, parent, {133, 21}, "AO = k·AI<sup>a</sup> + Bias")
{
    RealParam(Params(), "指数a：", 1091, &CMathPower::m_a);
    RealParam(Params(), "系数k：", 1015, &CMathPower::m_k);
    RealParam(Params(), "偏置Bias:", 1084, &CMathPower::m_bias);
}

CMathNlDlg::CMathNlDlg(const CMathNl& block, const BlockDialogContext& context, QWidget* parent)
    : CMathUnaryDlg("CMathNlDlg", "对数功能块", block, context, parent, {156, 24},
                    "AO = k·log<sub>a</sub> AI + Bias"),
      m_a(Own(&CMathNl::m_a)), m_aAtOpening(block.m_a)
{
    // The edit is kept because Restore has to write to it. m_aAtOpening is a separate copy, so
    // typing a new base leaves it unchanged.
    m_aEdit = RealEdit(Params(), Label("底数a："), 1091, m_a);
    RealParam(Params(), "系数k：", 1015, &CMathNl::m_k);
    RealParam(Params(), "偏置Bias：", 1084, &CMathNl::m_bias);
}

CheckResult CMathNlDlg::Check()
{
    return CheckLogarithmDialog(m_page, OpeningNumber(), m_blockNumber, Context().NumberTaken(), m_a, m_aAtOpening);
}

// Shows m_a again whichever field is named, after the base class has done its own restoring.
void CMathNlDlg::Restore(RestoreField field)
{
    CMathUnaryDlg::Restore(field);
    ShowReal(m_aEdit, m_a);
}

} // namespace dcs::diagram
