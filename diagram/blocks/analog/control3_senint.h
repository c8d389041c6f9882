// CControl3Senint: 三个变送器整合功能块, the three-transmitter integration block (type 64, face "3SI").
#pragma once

#include "diagram/blocks/common/analog_block.h"
#include "diagram/blocks/analog/senint_settings.h"

namespace dcs::diagram {

class CControl3Senint : public CAnalogBlock, public SenintSettings {
    DCS_DECLARE_BLOCK(CControl3Senint)
public:
    CControl3Senint() = default;
    explicit CControl3Senint(const CRect& rect);
    void Draw(DrawContext& dc, const IDiagramView* view) override;

protected:
    void ExchangeParams(CArchive& ar) override { ExchangeSettings(ar); }
};

} // namespace dcs::diagram
