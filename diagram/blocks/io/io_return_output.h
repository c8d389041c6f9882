// CIoReturnOutput: 数字量返回点输出端 (type 96), named by CIoReturnInput blocks; stores the common record alone.
#pragma once

#include "diagram/blocks/common/analog_block.h"

namespace dcs::diagram {

class CIoReturnOutput : public CAnalogBlock {
    DCS_DECLARE_BLOCK(CIoReturnOutput)
public:
    CIoReturnOutput() = default;
    explicit CIoReturnOutput(const CRect& rect);
    // Its own face, without the common block frame.
    void Draw(DrawContext& dc, const IDiagramView* view) override;

    // Input connectors naming this block, as last counted (first reference word).
    int ReferrerCount() const { return m_partnerRef[0]; }
};

} // namespace dcs::diagram
