// CCtf1: 连续传递函数（一） (type 78), the rational transfer function
// k (b_m s^m + ... + b_0) / (a_n s^n + ... + a_0) typed as two coefficient lists, highest power
// first, and kept normalised for the controller.
#pragma once

#include "diagram/blocks/common/analog_block.h"
#include "diagram/blocks/common/dialog_checks.h"
#include "diagram/blocks/analog/transfer_function.h"

#include <string>

namespace dcs::diagram {

class CCtf1 : public CAnalogBlock {
    DCS_DECLARE_BLOCK(CCtf1)
public:
    CCtf1() = default;
    explicit CCtf1(const CRect& rect);
    void Draw(DrawContext& dc, const IDiagramView* view) override;

    // "确定" of the dialog: takes the lists its OK check read and normalises them into
    // m_order, m_denominator, m_numerator and m_feedthrough. Lists that the check would refuse
    // change nothing and give false.
    bool ApplyCoefficientLists(const Ctf1Lists& lists);

    void WriteOnlineParams(CArchive& ar) const override;

    double m_initialOutput = 0.0;                           // "输出初始值："
    int m_order = 1;                                        // n (stored as a word)
    Ctf1Array m_denominator{1.0};                           // a_(n-1-i) / a_n
    Ctf1Array m_numerator{0.0, 1.0};                        // b_(n-1-k) / a_n
    double m_gain = 1.0;                                    // "比例系数："
    double m_feedthrough = 0.0;                             // b_n / a_n
    std::string m_denominatorText = "1., 1., ";             // "分母系数序列："
    std::string m_numeratorText = "1., ";                   // "分子系数序列："

protected:
    void ExchangeParams(CArchive& ar) override;
    void WriteRunParams(CArchive& ar) override;
    // Takes the lists back and rebuilds the two texts from them ("%f," per number).
    void ReadRunParams(CArchive& ar) override;
    void CopyParamsTo(CQvRect& to) const override;
};

} // namespace dcs::diagram
