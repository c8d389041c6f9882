// CTimeTotal: 积算器功能块 (type 69): input "AI" accumulated over seconds of run time while "SET" is 1,
// outputs "IV" (the accumulated value) and "LV" (the coefficient times the value accumulated until
// "SET" last rose).
#pragma once

#include "diagram/blocks/common/template_block.h"

#include <array>
#include <string_view>

namespace dcs::diagram {

// The calculation modes in the order of the dialog's list (index = mode).
inline constexpr std::array<std::string_view, 5> kTotalModes = {"累加和", "取平均", "取最大", "取最小",
                                                                 "梯形累加和"};

class CTimeTotal : public CTemplateBlock {
    DCS_DECLARE_BLOCK(CTimeTotal)
public:
    CTimeTotal() = default;
    explicit CTimeTotal(const CRect& rect);

    double m_initialTotal = 0.0; // "积算初值："
    double m_coefficient = 1.0;  // "转换系数："
    int m_mode = 0;              // "计算方式：" 0 to 4

protected:
    // Stored record, run record and online tail: initial value, coefficient (doubles), mode (int32).
    void ExchangeParams(CArchive& ar) override;
    // The mode's symbol ("PS", "SA", "SB", "SS", "TPS") and the pin names.
    void DrawFace(const BlockFace& face) const override;
};

} // namespace dcs::diagram
