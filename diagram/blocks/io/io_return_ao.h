// CIoReturnAO: 模拟量返回点输出端 (type 103), named by CIoReturnAI blocks; stores the common record alone.
#pragma once

#include "diagram/blocks/common/analog_block.h"

namespace dcs::diagram {

class CIoReturnAO : public CAnalogBlock {
    DCS_DECLARE_BLOCK(CIoReturnAO)
public:
    CIoReturnAO() = default;
    explicit CIoReturnAO(const CRect& rect);
    // Its own face, without the common block frame.
    void Draw(DrawContext& dc, const IDiagramView* view) override;

    // Input connectors naming this block, as last counted (first reference word).
    int ReferrerCount() const { return m_partnerRef[0]; }
};

} // namespace dcs::diagram
