// CIoPageDi: 页与页之间切换用数字量输入端功能块 (type 33); stores the common record alone.
#pragma once

#include "diagram/qv_rect.h"

namespace dcs::diagram {

class CIoPageDi : public CQvRect {
    DCS_DECLARE_BLOCK(CIoPageDi)
public:
    CIoPageDi() = default;
    explicit CIoPageDi(const CRect& rect);

    // The page digital output connector it reads (both 0 = not linked).
    int PartnerPage() const { return m_partnerRef[3]; }
    int PartnerBlock() const { return m_partnerRef[4]; }
};

} // namespace dcs::diagram
