// CTimerEx: 定时器优化功能块 (type 101): the timer with the analog input "PV" in front and its time in
// seconds. The controller runs no algorithm for it.
#pragma once

#include "diagram/blocks/sources/timer_block.h"

namespace dcs::diagram {

class CTimerEx : public CTimerBlock {
    DCS_DECLARE_BLOCK(CTimerEx)
public:
    CTimerEx() = default;
    explicit CTimerEx(const CRect& rect);

protected:
    // The mode text, "-EX" below it and the pin names.
    void DrawFace(const BlockFace& face) const override;
};

} // namespace dcs::diagram
