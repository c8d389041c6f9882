// CIoInput: 页与页之间切换用模拟量输入端功能块 (type 31), editor only; stores the common record alone. Its partner is
// kept in reference words 2 and 3.
#pragma once

#include "diagram/blocks/common/analog_block.h"

namespace dcs::diagram {

class CIoInput : public CAnalogBlock {
    DCS_DECLARE_BLOCK(CIoInput)
public:
    CIoInput() = default;
    explicit CIoInput(const CRect& rect);
    // Its own face, without the common block frame.
    void Draw(DrawContext& dc, const IDiagramView* view) override;

    // The page output connector it reads (both 0 = not linked).
    int PartnerPage() const { return m_partnerRef[1]; }
    int PartnerBlock() const { return m_partnerRef[2]; }
    void SetPartner(int page, int block) { m_partnerRef[1] = page; m_partnerRef[2] = block; }
};

} // namespace dcs::diagram
