// CDelay: 纯延迟功能块 (type 75), the pure delay of AI at AO: delay time (seconds) and output initial value.
#pragma once

#include "diagram/blocks/common/kind_block.h"

#include <cstdint>

namespace dcs::diagram {

class CDelay : public CKindBlock {
    DCS_DECLARE_BLOCK(CDelay)
public:
    CDelay() = default;
    explicit CDelay(const CRect& rect);

    double m_delayTime = 0.0;     // "纯延迟时间："
    double m_initialOutput = 0.0; // "输出初值："

    void Draw(DrawContext& dc, const IDiagramView* view) override;

protected:
    void ExchangeParams(CArchive& ar) override;

};

} // namespace dcs::diagram
