// CIoPageDi: 页与页之间切换用数字量输入端功能块 (type 33), editor only; stores the common record alone. Its partner is
// kept in reference words 4 and 5.
#pragma once

#include "diagram/blocks/common/analog_block.h"

namespace dcs::diagram {

class CIoPageDi : public CAnalogBlock {
    DCS_DECLARE_BLOCK(CIoPageDi)
public:
    CIoPageDi() = default;
    explicit CIoPageDi(const CRect& rect);
    // Its own face, without the common block frame.
    void Draw(DrawContext& dc, const IDiagramView* view) override;

    // The page output connector it reads (both 0 = not linked).
    int PartnerPage() const { return m_partnerRef[3]; }
    int PartnerBlock() const { return m_partnerRef[4]; }
    void SetPartner(int page, int block) { m_partnerRef[3] = page; m_partnerRef[4] = block; }
};

} // namespace dcs::diagram
