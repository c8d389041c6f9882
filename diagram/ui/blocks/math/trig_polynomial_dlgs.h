// The dialogs of the trigonometric and polynomial blocks: CMathSinDlg (三角函数功能块) and
// CMathAsinDlg (反三角函数功能块) pick the function from a list whose formula the picture follows at
// once; CMathMathsDlg (数学多项式功能块) reads its coefficients, k0 first, from one number list and
// refuses more than six.
#pragma once

#include "diagram/blocks/math/math_asin.h"
#include "diagram/blocks/math/math_maths.h"
#include "diagram/blocks/math/math_sin.h"
#include "diagram/ui/blocks/template_block_dlg.h"

#include <array>
#include <string_view>

namespace dcs::diagram {

// The function list, the picture of the chosen function's formula, the input's value, k and Bias.
class CMathTrigDlg : public CTemplateBlockDlg {
protected:
    CMathTrigDlg(const char* className, const char* caption, const CMathTrigBlock& block,
                 const BlockDialogContext& context, QWidget* parent, const char* listLabel,
                 const std::array<std::string_view, 3>& functions);

private:
    int& m_function;
};

class CMathSinDlg : public CMathTrigDlg {
public:
    CMathSinDlg(const CMathSin& block, const BlockDialogContext& context, QWidget* parent = nullptr);
};

class CMathAsinDlg : public CMathTrigDlg {
public:
    CMathAsinDlg(const CMathAsin& block, const BlockDialogContext& context, QWidget* parent = nullptr);
};

class CMathMathsDlg : public CTemplateBlockDlg {
public:
    CMathMathsDlg(const CMathMaths& block, const BlockDialogContext& context, QWidget* parent = nullptr);

protected:
    CheckResult Check() override;

private:
    std::string& m_text;
    PolynomialCoefficients& m_coefficients;
};

} // namespace dcs::diagram
