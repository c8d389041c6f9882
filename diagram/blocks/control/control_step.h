// CControlStep: 步序控制器功能块 (type 61), the step sequencer of up to eight steps. Inputs Tmode,
// BitDis (analog) and Start, Stop, Delay, FB1..FB8, Rst, Dstep, Jstep; outputs Step, Trun, Trst
// (analog) and Run, Fail, End, Step1..Step8. Every record carries the same 17 int32: the maximum
// step count, the set times and the limit times of steps 1 to 8 (whole seconds).
#pragma once

#include "diagram/blocks/common/kind_block.h"

#include <array>
#include <cstdint>

namespace dcs::diagram {

class CControlStep : public CKindBlock {
    DCS_DECLARE_BLOCK(CControlStep)
public:
    CControlStep() = default;
    explicit CControlStep(const CRect& rect);

    static constexpr int kMaxSteps = 8;

    std::int32_t m_maxSteps = kMaxSteps;            // "最大步数："
    std::array<std::int32_t, kMaxSteps> m_setTimes{};   // "第n步设定时间："
    std::array<std::int32_t, kMaxSteps> m_limitTimes{}; // "第n步限定时间："

    void Draw(DrawContext& dc, const IDiagramView* view) override;

protected:
    void ExchangeParams(CArchive& ar) override;
};

} // namespace dcs::diagram
