// CIoOutput: 页与页之间切换用模拟量输出端功能块 (type 32), named by CIoInput blocks; editor only; stores the common record alone.
#pragma once

#include "diagram/blocks/common/analog_block.h"

namespace dcs::diagram {

class CIoOutput : public CAnalogBlock {
    DCS_DECLARE_BLOCK(CIoOutput)
public:
    CIoOutput() = default;
    explicit CIoOutput(const CRect& rect);
    // Its own face, without the common block frame.
    void Draw(DrawContext& dc, const IDiagramView* view) override;

    // Input connectors naming this block, as last counted (first reference word).
    int ReferrerCount() const { return m_partnerRef[0]; }
};

} // namespace dcs::diagram
