// CTimeMath: 时间运算功能块 (type 65): time inputs "TI1" and "TI2", output "TO", and one of five
// operations on moments and intervals. The controller runs no algorithm for it.
#pragma once

#include "diagram/blocks/common/template_block.h"

#include <array>
#include <string_view>

namespace dcs::diagram {

// The labels of the dialog's radio buttons 1128 to 1132 (index = operation).
inline constexpr std::array<std::string_view, 5> kTimeMathOperations = {
    "A: TO(间隔)=TI1(时刻)-TI2(时刻)", "B: TO(间隔)=TI1(间隔)+TI2(间隔)",
    "C: TO(间隔)=TI1(间隔)-TI2)间隔)", "D: TO(时刻)=TI1(时刻)+TI2(间隔)",
    "E: TO(时刻)=TI1(时刻)-TI2(间隔)"};

class CTimeMath : public CTemplateBlock {
    DCS_DECLARE_BLOCK(CTimeMath)
public:
    CTimeMath() = default;
    explicit CTimeMath(const CRect& rect);

    int m_nOperation = 0; // "运算类型：" 0 to 4

protected:
    // Stored record: the operation's low 16 bits (read back without sign).
    void ExchangeParams(CArchive& ar) override;
    // Run record and online tail: the operation as an int32.
    void ExchangeRunParams(CArchive& ar) override;
    // "T(x)" and the pin names in Arial 6.
    void DrawFace(const BlockFace& face) const override;
};

} // namespace dcs::diagram
