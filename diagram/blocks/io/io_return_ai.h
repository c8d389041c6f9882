// CIoReturnAI: 模拟量返回点输入端 (type 102); names its CIoReturnAO by page and block number and keeps its
// sequence number. Stored record, run record and online frame end with the three partner words.
#pragma once

#include "diagram/blocks/common/analog_block.h"
#include "diagram/blocks/common/bound_points.h"

namespace dcs::diagram {

class CIoReturnAI : public CAnalogBlock {
    DCS_DECLARE_BLOCK(CIoReturnAI)
public:
    CIoReturnAI() = default;
    explicit CIoReturnAI(const CRect& rect);
    // Its own face, without the common block frame.
    void Draw(DrawContext& dc, const IDiagramView* view) override;

    ReturnPointRef m_partner; // the CIoReturnAO it reads
    std::optional<ConnectorRef> ReturnPointPartner() const override { return ConnectorRef{m_partner.page, m_partner.block}; }

protected:
    void ExchangeParams(CArchive& ar) override { m_partner.Serialize(ar); }
};

} // namespace dcs::diagram
