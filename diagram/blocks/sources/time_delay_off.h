// CTimeDelayOff: 延时关功能块 (type 71).
#pragma once

#include "diagram/blocks/sources/time_delay_block.h"

namespace dcs::diagram {

class CTimeDelayOff : public CTimeDelayBlock {
    DCS_DECLARE_BLOCK(CTimeDelayOff)
public:
    CTimeDelayOff() = default;
    explicit CTimeDelayOff(const CRect& rect);

protected:
    // "DELAYOFF" at (4, 6) and the pin names.
    void DrawFace(const BlockFace& face) const override;
};

} // namespace dcs::diagram
