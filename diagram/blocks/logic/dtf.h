// CDtf: 离散传递函数 (type 80), the discrete transfer function
//   k (b0 + b1 z^-1 + ... + bm z^-m) / (a0 + a1 z^-1 + ... + an z^-n)
// of AI at AO. The dialog keeps the two coefficient texts as typed; the orders, b0/a0 and the
// coefficients divided by a0 are derived from them on OK. The run record carries the derived values
// and the texts' numbers; the online tail carries the same values with the two normalised lists
// interleaved pair by pair.
#pragma once

#include "diagram/blocks/common/kind_block.h"
#include "diagram/blocks/logic/logic_rules.h"

#include <array>
#include <cstdint>
#include <string>

namespace dcs::diagram {

class CDtf : public CKindBlock {
    DCS_DECLARE_BLOCK(CDtf)
public:
    CDtf() = default;
    explicit CDtf(const CRect& rect);

    static constexpr int kCoefficients = kDtfMaxCoefficients;

    double m_initialOutput = 0.0;              // "输出初始值："
    std::string m_denominatorText = "1., 1., "; // "分母系数序列："
    std::string m_numeratorText = "1., ";       // "分子系数序列："
    std::array<double, kCoefficients> m_denominator{1.0}; // a(i+1) / a0
    std::array<double, kCoefficients> m_numerator{};      // b(i+1) / a0
    double m_leadingRatio = 1.0;                // b0 / a0
    std::int32_t m_denominatorOrder = 1;
    std::int32_t m_numeratorOrder = 0;
    double m_gain = 1.0;                        // "比例系数："
    double m_samplingTime = 1.0;                // "采样时间："

    // What OK derives from the dialog's checked lists: the orders, b0/a0 and the normalised lists.
    void ApplyLists(const DtfLists& lists);

    void Draw(DrawContext& dc, const IDiagramView* view) override;
    void WriteOnlineParams(CArchive& ar) const override;

protected:
    void ExchangeParams(CArchive& ar) override;
    // Run record; reading it back rebuilds both texts from the numbers ("%f," each) and refuses
    // orders and counts that the lists cannot hold.
    void ExchangeRunParams(CArchive& ar) override;

private:
    void WriteDerivedHead(CArchive& ar) const;
    void WriteTextLists(CArchive& ar) const;
};

} // namespace dcs::diagram
