// CControl2Senint: 两个变送器整合功能块, the two-transmitter integration block (type 63, face "2SI").
#pragma once

#include "diagram/blocks/common/analog_block.h"
#include "diagram/blocks/analog/senint_settings.h"

namespace dcs::diagram {

class CControl2Senint : public CAnalogBlock, public SenintSettings {
    DCS_DECLARE_BLOCK(CControl2Senint)
public:
    CControl2Senint() = default;
    explicit CControl2Senint(const CRect& rect);
    void Draw(DrawContext& dc, const IDiagramView* view) override;

protected:
    void ExchangeParams(CArchive& ar) override { ExchangeSettings(ar); }
};

} // namespace dcs::diagram
