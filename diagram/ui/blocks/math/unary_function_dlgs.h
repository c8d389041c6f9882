// The dialogs of the unary function blocks: CMathAbsDlg (绝对值功能块), CMathSqrtDlg (开方功能块),
// CMathExpDlg (指数函数功能块), CMathPowerDlg (幂函数功能块) and CMathNlDlg (对数功能块): the input's
// value, k, Bias and the third parameter of the function, under the formula. The logarithm's "确定"
// refuses a base of 0 or less or exactly 1 and puts the base it opened with back.
#pragma once

#include "diagram/blocks/math/math_abs.h"
#include "diagram/blocks/math/math_exp.h"
#include "diagram/blocks/math/math_nl.h"
#include "diagram/blocks/math/math_power.h"
#include "diagram/blocks/math/math_sqrt.h"
#include "diagram/ui/blocks/template_block_dlg.h"

namespace dcs::diagram {

// The picture and the pin group of the five dialogs; the parameters follow in a grid of two pairs
// a row.
class CMathUnaryDlg : public CTemplateBlockDlg {
protected:
    CMathUnaryDlg(const char* className, const char* caption, const CQvRect& block, const BlockDialogContext& context,
                  QWidget* parent, QSize pictureSize, const char* formula);
    FieldGrid& Params() { return *m_params; }

private:
    FieldGrid* m_params = nullptr;
};

class CMathAbsDlg : public CMathUnaryDlg {
public:
    CMathAbsDlg(const CMathAbs& block, const BlockDialogContext& context, QWidget* parent = nullptr);
};

class CMathSqrtDlg : public CMathUnaryDlg {
public:
    CMathSqrtDlg(const CMathSqrt& block, const BlockDialogContext& context, QWidget* parent = nullptr);
};

class CMathExpDlg : public CMathUnaryDlg {
public:
    CMathExpDlg(const CMathExp& block, const BlockDialogContext& context, QWidget* parent = nullptr);
};

class CMathPowerDlg : public CMathUnaryDlg {
public:
    CMathPowerDlg(const CMathPower& block, const BlockDialogContext& context, QWidget* parent = nullptr);
};

class CMathNlDlg : public CMathUnaryDlg {
public:
    CMathNlDlg(const CMathNl& block, const BlockDialogContext& context, QWidget* parent = nullptr);

protected:
    CheckResult Check() override;
    void Restore(RestoreField field) override;

private:
    double& m_a;
    double m_aAtOpening;
    QLineEdit* m_aEdit = nullptr;
};

} // namespace dcs::diagram
