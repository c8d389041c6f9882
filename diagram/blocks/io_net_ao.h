// CIoNetAo: 站与站之间引用的模拟量输出功能块 (type 28); stores the common record alone.
#pragma once

#include "diagram/qv_rect.h"

namespace dcs::diagram {

class CIoNetAo : public CQvRect {
    DCS_DECLARE_BLOCK(CIoNetAo)
public:
    CIoNetAo() = default;
    explicit CIoNetAo(const CRect& rect);

    // First reference word: the station whose diagram holds this block.
    int HomeStation() const { return m_partnerRef[0]; }
    void SetHomeStation(int station) { m_partnerRef[0] = station; }
};

} // namespace dcs::diagram
