// CTimePcm: 脉冲整形功能块 (type 72).
#pragma once

#include "diagram/blocks/sources/time_delay_block.h"

namespace dcs::diagram {

class CTimePcm : public CTimeDelayBlock {
    DCS_DECLARE_BLOCK(CTimePcm)
public:
    CTimePcm() = default;
    explicit CTimePcm(const CRect& rect);

protected:
    // "PCM" at (15, 16) and the pin names.
    void DrawFace(const BlockFace& face) const override;
};

} // namespace dcs::diagram
