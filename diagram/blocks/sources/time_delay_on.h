// CTimeDelayOn: 延时开功能块 (type 70).
#pragma once

#include "diagram/blocks/sources/time_delay_block.h"

namespace dcs::diagram {

class CTimeDelayOn : public CTimeDelayBlock {
    DCS_DECLARE_BLOCK(CTimeDelayOn)
public:
    CTimeDelayOn() = default;
    explicit CTimeDelayOn(const CRect& rect);

protected:
    // "DELAYON" at (6, 6) and the pin names.
    void DrawFace(const BlockFace& face) const override;
};

} // namespace dcs::diagram
