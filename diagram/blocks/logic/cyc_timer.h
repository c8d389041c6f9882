// CCycTimer: 周期定时器功能块 (type 68), the cyclic timer: input SET, output DO raised at a repeating moment; month, day, hour, minute (-1 = every) and second as int32 in every record.
#pragma once

#include "diagram/blocks/common/kind_block.h"

#include <cstdint>

namespace dcs::diagram {

class CCycTimer : public CKindBlock {
    DCS_DECLARE_BLOCK(CCycTimer)
public:
    CCycTimer() = default;
    explicit CCycTimer(const CRect& rect);

    std::int32_t m_month = -1, m_day = -1, m_hour = -1, m_minute = -1, m_second = 1;

    void Draw(DrawContext& dc, const IDiagramView* view) override;

protected:
    void ExchangeParams(CArchive& ar) override;

};

} // namespace dcs::diagram
