// CTimeSysCurSec: 系统当前时间功能块2 (type 105): one analog output, the current time in seconds. No
// inputs and no fields of its own; the controller runs no algorithm for it.
#pragma once

#include "diagram/blocks/common/template_block.h"

namespace dcs::diagram {

class CTimeSysCurSec : public CTemplateBlock {
    DCS_DECLARE_BLOCK(CTimeSysCurSec)
public:
    CTimeSysCurSec() = default;
    explicit CTimeSysCurSec(const CRect& rect);

protected:
    // "SCT2" in Arial 10.
    void DrawFace(const BlockFace& face) const override;
};

} // namespace dcs::diagram
