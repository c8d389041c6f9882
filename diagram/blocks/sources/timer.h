// CTimer: 定时器功能块 (type 67): inputs "SET" and "RS", outputs "AO" (the timing value in seconds)
// and "DO" (time up), a timer mode and a time in milliseconds.
#pragma once

#include "diagram/blocks/sources/timer_block.h"

namespace dcs::diagram {

class CTimer : public CTimerBlock {
    DCS_DECLARE_BLOCK(CTimer)
public:
    CTimer() = default;
    explicit CTimer(const CRect& rect);

protected:
    // The mode text and the pin names.
    void DrawFace(const BlockFace& face) const override;
};

} // namespace dcs::diagram
