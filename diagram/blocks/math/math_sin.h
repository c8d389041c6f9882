// CMathSin: 三角函数功能块 (type 17), AO = k·sin(AI) + Bias, k·cos(AI) + Bias or k·tan(AI) + Bias by
// the selector (0, 1, 2).
#pragma once

#include "diagram/blocks/math/math_trig_block.h"

namespace dcs::diagram {

// The functions in the order of the dialog's list (index = selector).
inline constexpr std::array<std::string_view, 3> kTrigFunctions = {"sin", "cos", "tan"};

class CMathSin : public CMathTrigBlock {
    DCS_DECLARE_BLOCK(CMathSin)
public:
    CMathSin() = default;
    explicit CMathSin(const CRect& rect);

    // Online tail: the selector, 4 reserved bytes (zero), k, Bias: the controller reads a sine
    // block's change with the word between the selector and k.
    void WriteOnlineParams(CArchive& ar) const override;

protected:
    void DrawFace(const BlockFace& face) const override;
};

} // namespace dcs::diagram
