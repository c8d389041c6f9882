// CControlAnmsEx: 模拟手动站优化功能块 (type 100); parameters of its own come with its block family.
#pragma once

#include "diagram/model/qv_rect.h"

namespace dcs::diagram {

class CControlAnmsEx : public CQvRect {
    DCS_DECLARE_BLOCK(CControlAnmsEx)
public:
    CControlAnmsEx() = default;
    explicit CControlAnmsEx(const CRect& rect);
};

} // namespace dcs::diagram
