// CLogicCount: 计数器功能块 (type 42), the counter: inputs clock and reset; outputs AO (the count) and DO (count reached). Clock edge, direction and maximum count are stored as 16-bit words and written as int32; the maximum count therefore lies within 0..65535.
#pragma once

#include "diagram/blocks/common/kind_block.h"

#include <cstdint>

namespace dcs::diagram {

class CLogicCount : public CKindBlock {
    DCS_DECLARE_BLOCK(CLogicCount)
public:
    CLogicCount() = default;
    explicit CLogicCount(const CRect& rect);

    std::int32_t m_clockEdge = 0; // 0 rising, 1 falling, 2 either edge
    std::int32_t m_direction = 0; // 0 "正向", 1 "逆向"
    std::int32_t m_maxCount = 0;  // "计数器最大计数次数：", 0..65535

    void Draw(DrawContext& dc, const IDiagramView* view) override;

protected:
    void ExchangeParams(CArchive& ar) override;
    // Run record: three int32; an uploaded maximum count outside 0..65535 is refused.
    void ExchangeRunParams(CArchive& ar) override;
};

} // namespace dcs::diagram
