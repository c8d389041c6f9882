// CIoReturnInput: 数字量返回点输入端 (type 95); names its CIoReturnOutput by page and block number and keeps its
// sequence number. Stored record, run record and online frame end with the three partner words.
#pragma once

#include "diagram/blocks/common/analog_block.h"
#include "diagram/blocks/common/bound_points.h"

namespace dcs::diagram {

class CIoReturnInput : public CAnalogBlock {
    DCS_DECLARE_BLOCK(CIoReturnInput)
public:
    CIoReturnInput() = default;
    explicit CIoReturnInput(const CRect& rect);
    // Its own face, without the common block frame.
    void Draw(DrawContext& dc, const IDiagramView* view) override;

    ReturnPointRef m_partner; // the CIoReturnOutput it reads
    std::optional<ConnectorRef> ReturnPointPartner() const override { return ConnectorRef{m_partner.page, m_partner.block}; }

protected:
    void ExchangeParams(CArchive& ar) override { m_partner.Serialize(ar); }
};

} // namespace dcs::diagram
