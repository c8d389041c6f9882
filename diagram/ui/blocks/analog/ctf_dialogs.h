// CCtf1Dlg (连续传递函数（一）): the input value, the initial output, the gain and the coefficient
// lists of the numerator and the denominator under a picture of the rational function; CCtf2Dlg
// (连续传递函数（二）): the input value, gain, time constant, order and initial output of k/(Ts+1)^n.
#pragma once

#include "diagram/blocks/analog/ctf1.h"
#include "diagram/blocks/analog/ctf2.h"
#include "diagram/ui/blocks/block_dialog.h"

namespace dcs::diagram {

class CCtf1Dlg : public CBlockDlg {
    Q_OBJECT
public:
    CCtf1Dlg(const CCtf1& block, const BlockDialogContext& context, QWidget* parent = nullptr);
    double m_initialOutput = 0.0;
    double m_gain = 1.0;
    std::string m_denominatorText;
    std::string m_numeratorText;
    // The lists the OK check read, for the normalisation on "确定".
    Ctf1Lists m_lists;

    void accept() override;
    void Apply(CQvRect& block) const override;

protected:
    // Block number, gain not 0, the numerator's order, the leading denominator number, 20 numbers.
    CheckResult Check() override;
    void Restore(RestoreField field) override;

private:
    double m_gainBefore = 1.0;
};

class CCtf2Dlg : public CBlockDlg {
    Q_OBJECT
public:
    CCtf2Dlg(const CCtf2& block, const BlockDialogContext& context, QWidget* parent = nullptr);
    double m_gain = 1.0;
    double m_timeConstant = 1.0;
    int m_order = 1;
    double m_initialOutput = 0.0;
    void Apply(CQvRect& block) const override;
};

} // namespace dcs::diagram
