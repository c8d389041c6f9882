// CIoPageDo: 页与页之间切换用数字量输出端功能块 (type 34), named by CIoPageDi blocks; editor only; stores the common record alone.
#pragma once

#include "diagram/blocks/common/analog_block.h"

namespace dcs::diagram {

class CIoPageDo : public CAnalogBlock {
    DCS_DECLARE_BLOCK(CIoPageDo)
public:
    CIoPageDo() = default;
    explicit CIoPageDo(const CRect& rect);
    // Its own face, without the common block frame.
    void Draw(DrawContext& dc, const IDiagramView* view) override;

    // Input connectors naming this block, as last counted (first reference word).
    int ReferrerCount() const { return m_partnerRef[0]; }
};

} // namespace dcs::diagram
