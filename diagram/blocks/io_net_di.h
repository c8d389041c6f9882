// CIoNetDi: 站与站之间引用的数字量输入功能块 (type 29); parameters of its own come with its block family.
#pragma once

#include "diagram/qv_rect.h"

namespace dcs::diagram {

class CIoNetDi : public CQvRect {
    DCS_DECLARE_BLOCK(CIoNetDi)
public:
    CIoNetDi() = default;
    explicit CIoNetDi(const CRect& rect);

    // Reference words: peer station, page and block number of the sending block (the fourth
    // word belongs to the reference as well), then the station whose diagram holds this block.
    int PeerStation() const { return m_partnerRef[0]; }
    int PeerPage() const { return m_partnerRef[1]; }
    int PeerBlock() const { return m_partnerRef[2]; }
    int HomeStation() const { return m_partnerRef[4]; }
    void SetHomeStation(int station) { m_partnerRef[4] = station; }
};

} // namespace dcs::diagram
