// CNonLinearityRange: 限幅功能块 (type 82), the input held between the limits on the inputs "UL" and
// "DL". It has no fields of its own: its stored record and run record are the common parts (an
// unwired limit takes its input value).
#pragma once

#include "diagram/blocks/common/template_block.h"

namespace dcs::diagram {

class CNonLinearityRange : public CTemplateBlock {
    DCS_DECLARE_BLOCK(CNonLinearityRange)
public:
    CNonLinearityRange() = default;
    explicit CNonLinearityRange(const CRect& rect);

protected:
    // Opposed arrow heads with bars, and the pin names in Arial 10.
    void DrawFace(const BlockFace& face) const override;
};

} // namespace dcs::diagram
