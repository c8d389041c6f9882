// CMathMaths: 数学多项式功能块 (type 19), AO = k0 + k1·AI + ... + k5·AI^5, the coefficients typed as
// one number list (k0 first).
#pragma once

#include "diagram/blocks/common/template_block.h"

#include <array>
#include <string>

namespace dcs::diagram {

inline constexpr int kPolynomialCoefficients = 6;
using PolynomialCoefficients = std::array<double, kPolynomialCoefficients>;

class CMathMaths : public CTemplateBlock {
    DCS_DECLARE_BLOCK(CMathMaths)
public:
    // Loading: an empty text, the coefficients from the file.
    CMathMaths() = default;
    // A new block shows the text "1," while its coefficients stay 0 until its dialog is confirmed.
    explicit CMathMaths(const CRect& rect);

    std::string m_coefficientText;           // "系数序列："
    PolynomialCoefficients m_coefficients{}; // k0 .. k5

protected:
    // Stored record: the text, then k0 .. k5.
    void ExchangeParams(CArchive& ar) override;
    // Run record and online tail: k0 .. k5.
    void ExchangeRunParams(CArchive& ar) override;
    // Takes k0 .. k5 back and writes the text anew: "%f," for each coefficient up to the last one
    // that is not 0 (empty when all are 0).
    void ReadRunParams(CArchive& ar) override;
    // "f(x)" in Arial 15.
    void DrawFace(const BlockFace& face) const override;
};

} // namespace dcs::diagram
