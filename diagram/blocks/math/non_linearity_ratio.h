// CNonLinearityRatio: 限速功能块 (type 84), the input with its rising rate bounded by the input "AL" and
// its falling rate by "DL". It has no fields of its own: its stored record and run record are the
// common parts (an unwired limit takes its input value).
#pragma once

#include "diagram/blocks/common/template_block.h"

namespace dcs::diagram {

class CNonLinearityRatio : public CTemplateBlock {
    DCS_DECLARE_BLOCK(CNonLinearityRatio)
public:
    CNonLinearityRatio() = default;
    explicit CNonLinearityRatio(const CRect& rect);

protected:
    // Opposed arrow heads with bars, and the pin names in Arial 10.
    void DrawFace(const BlockFace& face) const override;
};

} // namespace dcs::diagram
