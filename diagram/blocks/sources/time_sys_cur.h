// CTimeSysCur: 系统当前时间功能块 (type 104): six analog outputs, the year, month, day, hour, minute
// and second of the current time. No inputs and no fields of its own; the controller runs no
// algorithm for it.
#pragma once

#include "diagram/blocks/common/template_block.h"

namespace dcs::diagram {

class CTimeSysCur : public CTemplateBlock {
    DCS_DECLARE_BLOCK(CTimeSysCur)
public:
    CTimeSysCur() = default;
    explicit CTimeSysCur(const CRect& rect);

protected:
    // "SCT" and the six output names.
    void DrawFace(const BlockFace& face) const override;
};

} // namespace dcs::diagram
