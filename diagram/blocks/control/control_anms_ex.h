// CControlAnmsEx: 模拟手动站优化功能模块 (type 100), the optimised analog manual/auto station: the
// station of CControlAnms with the set-point tracking input SPT and the auto request AR, and
// without point numbers. Its three records carry the fifteen station parameters alone.
#pragma once

#include "diagram/blocks/common/kind_block.h"
#include "diagram/blocks/control/control_params.h"

namespace dcs::diagram {

class CControlAnmsEx : public CKindBlock {
    DCS_DECLARE_BLOCK(CControlAnmsEx)
public:
    CControlAnmsEx() = default;
    explicit CControlAnmsEx(const CRect& rect);

    StationParams m_params;

    void Draw(DrawContext& dc, const IDiagramView* view) override;

protected:
    void ExchangeParams(CArchive& ar) override { m_params.Exchange(ar); }
};

} // namespace dcs::diagram
