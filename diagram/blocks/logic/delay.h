// CDelay: 纯迟延功能块 (type 75); parameters of its own come with its block family.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CDelay : public CQvRect {
    DCS_DECLARE_BLOCK(CDelay)
public:
    CDelay() = default;
    explicit CDelay(const CRect& rect);
};

} // namespace dcs::diagram
