// The shared ground of the timers (CTimer, CTimerEx): a timer mode and a time, stored, written and
// sent with the time first although the mode is declared (and shown) first; the mode text of
// their faces.
#pragma once

#include "diagram/blocks/common/template_block.h"

#include <array>
#include <string_view>

namespace dcs::diagram {

// The timer modes in the order of the dialog's list (index = mode).
inline constexpr std::array<std::string_view, 5> kTimerModes = {"定时", "单脉冲", "滞后置位", "滞后复位",
                                                                 "滞后置位保持"};

class CTimerBlock : public CTemplateBlock {
public:
    CTimerBlock() = default;
    explicit CTimerBlock(const CRect& rect) : CTemplateBlock(rect) {}

    int m_mode = 0; // "定时器工作方式"
    int m_time = 1; // "计时时间": milliseconds (CTimer) or seconds (CTimerEx)

protected:
    // Stored record, run record and online tail: time, mode (int32 each).
    void ExchangeParams(CArchive& ar) override;
    // The mode's symbol ("T", "SP", "LS", "LRS", "LSH") in Arial 15 at the depth; nothing for a
    // mode outside 0 to 4.
    void DrawModeText(const BlockFace& face, int depth) const;
};

} // namespace dcs::diagram
