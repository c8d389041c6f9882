// CIoNetAi: 站与站之间引用的模拟量输入功能块 (type 27); parameters of its own come with its block family.
#pragma once

#include "diagram/qv_rect.h"

namespace dcs::diagram {

class CIoNetAi : public CQvRect {
    DCS_DECLARE_BLOCK(CIoNetAi)
public:
    CIoNetAi() = default;
    explicit CIoNetAi(const CRect& rect);

    // Reference words: peer station, page and block number of the sending block (the fourth
    // word belongs to the reference as well), then the station whose diagram holds this block.
    int PeerStation() const { return m_partnerRef[0]; }
    int PeerPage() const { return m_partnerRef[1]; }
    int PeerBlock() const { return m_partnerRef[2]; }
    int HomeStation() const { return m_partnerRef[4]; }
    void SetHomeStation(int station) { m_partnerRef[4] = station; }
};

} // namespace dcs::diagram
