// CIoNetDo: 站与站之间引用的数字量输出功能块 (type 30); stores the common record alone.
#pragma once

#include "diagram/qv_rect.h"

namespace dcs::diagram {

class CIoNetDo : public CQvRect {
    DCS_DECLARE_BLOCK(CIoNetDo)
public:
    CIoNetDo() = default;
    explicit CIoNetDo(const CRect& rect);

    // First reference word: the station whose diagram holds this block.
    int HomeStation() const { return m_partnerRef[0]; }
    void SetHomeStation(int station) { m_partnerRef[0] = station; }
};

} // namespace dcs::diagram
