// CMathAsin: 反三角函数功能块 (type 18), AO = k·asin(AI) + Bias, k·acos(AI) + Bias or
// k·atan(AI) + Bias by the selector (0, 1, 2).
#pragma once

#include "diagram/blocks/math/math_trig_block.h"

namespace dcs::diagram {

// The functions in the order of the dialog's list (index = selector).
inline constexpr std::array<std::string_view, 3> kInverseTrigFunctions = {"asin", "acos", "atan"};

// Its online tail is the run record's own fields: the selector directly followed by k.
class CMathAsin : public CMathTrigBlock {
    DCS_DECLARE_BLOCK(CMathAsin)
public:
    CMathAsin() = default;
    explicit CMathAsin(const CRect& rect);

protected:
    void DrawFace(const BlockFace& face) const override;
};

} // namespace dcs::diagram
