// CTimePulse: 数字脉冲信号发生器 (type 73).
#pragma once

#include "diagram/blocks/sources/time_delay_block.h"

namespace dcs::diagram {

class CTimePulse : public CTimeDelayBlock {
    DCS_DECLARE_BLOCK(CTimePulse)
public:
    CTimePulse() = default;
    explicit CTimePulse(const CRect& rect);

protected:
    // "PULSE" at (11, 16) and the pin names.
    void DrawFace(const BlockFace& face) const override;
};

} // namespace dcs::diagram
