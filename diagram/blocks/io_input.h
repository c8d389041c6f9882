// CIoInput: 页与页之间切换用模拟量输入端功能块 (type 31); stores the common record alone.
#pragma once

#include "diagram/qv_rect.h"

namespace dcs::diagram {

class CIoInput : public CQvRect {
    DCS_DECLARE_BLOCK(CIoInput)
public:
    CIoInput() = default;
    explicit CIoInput(const CRect& rect);

    // The page analog output connector it reads (both 0 = not linked).
    int PartnerPage() const { return m_partnerRef[1]; }
    int PartnerBlock() const { return m_partnerRef[2]; }
};

} // namespace dcs::diagram
